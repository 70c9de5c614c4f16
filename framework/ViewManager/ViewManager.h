#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "engine/core/Component.h"
#include "engine/render/backend/IRenderBackend.h"
#include "engine/render/backend/QuadBatch.h"
#include "framework/Android/INativeBackClickEnableStream.h"
#include "framework/Common/UI/Widgets/IRaycastBlocker.h"
#include "framework/ViewManager/Action.h"
#include "framework/ViewManager/IVIewStreamWrapper.h"
#include "framework/ViewManager/ScreenCapture.h"
#include "framework/ViewManager/View.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ViewManager {

class ViewBehaviour;

// Owns the game's views (one shown at a time), each known by its id, and switches between them.
// Every switch is
// reported to IVIewStreamWrapper (the ViewChangedStream), from which the views derive their own
// entered and left streams, the history and the back navigation. A switch may first capture the
// old screen so that the new view cross-fades from it.
//
// Startup: at creation every view's canvas is enabled; on its first frame the manager shows
// the startup view with action Ignore, without capture.
class ViewManager : public Engine::Component, public Common::IRaycastBlocker {
public:
    using Action = ::ViewManager::Action;
    static constexpr int UncapturedLayer = ScreenCapture::UncapturedLayer;

    using ViewList = std::map<int, View>;  // by id

    ViewManager() = default;
    ViewManager(ViewList views, int startupView);
    // Views known by their place in the list.
    ViewManager(const std::vector<View>& views, int startupView);
    ViewManager(const ViewManager& other);
    ~ViewManager() override;

    std::unique_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& map) override;

    const ViewList& Views() const { return _views; }
    void SetViews(ViewList views) { _views = std::move(views); }
    int StartupView() const { return _startupView; }
    void SetStartupView(int id) { _startupView = id; }
    // The id of the view shown.
    int CurrentView() const { return _currentView; }

    // The backend the captures draw with; without one nothing is captured.
    void SetRenderBackend(Engine::IRenderBackend* backend) { _screenCapture.SetBackend(backend); }

    // Switches to a view, naming it by id, canvas or behaviour and the reason by member or text
    // (a switch by id without a reason carries the empty text). With captureOldView the
    // old screen is captured first, leaving out the "Uncaptured" layer with removeUncaptured.
    void GoToView(int idx, bool captureOldView = true, bool removeUncaptured = true);
    void GoToView(int idx, Action dataAction, bool captureOldView = true, bool removeUncaptured = true);
    void GoToView(int idx, const std::string& dataAction, bool captureOldView = true,
                  bool removeUncaptured = true);
    // A literal must not fall to the bool overload.
    void GoToView(int idx, const char* dataAction, bool captureOldView = true, bool removeUncaptured = true);
    void GoToView(const Engine::UI::Canvas* canvas, Action dataAction, bool captureOldView = true,
                  bool removeUncaptured = true);
    void GoToView(const ViewBehaviour* behaviour, Action dataAction, bool captureOldView = true,
                  bool removeUncaptured = true);
    void GoToView(const Engine::UI::Canvas* canvas, const std::string& dataAction, bool captureOldView = true,
                  bool removeUncaptured = true);

    // What the rest of the game calls: the view shows itself through its behaviour (which knows
    // whether to capture); a view without one is switched to directly, with a warning.
    void AskShowView(int idx, Action dataAction);

    // The view of that id, or an empty View when none has it.
    View GetView(int id) const;
    // Id of the first view with this behaviour; -1 when none has it.
    int GetViewIndex(const ViewBehaviour* behaviour) const;

    // Captures that view's camera now, leaving out the "Uncaptured" layer.
    void TakeScreenCapture(int viewIdx);
    // The last capture; none before the first or after a capture that could not be made.
    std::optional<Engine::TextureHandle> GetPreviousRenderedTexture() const {
        return _screenCapture.GetTexture();
    }
    bool IsCapturePending() const { return _screenCapture.IsPending(); }

    // Blocks or unblocks all input: the views' raycasters and the back key. Blocking turns off
    // every view's raycasters; unblocking turns on only the shown view's, hidden views stay off.
    // Not remembered: the next switch turns input on for the view it shows.
    void SetRaycastEnabled(bool raycastEnabled) override;

    // The render pass's hook: draws the shown view's capture cross-fade over the interface.
    void DrawCapture(Engine::IQuadBatch& quads) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }
    void OnDestroy() override;

private:
    friend class Di::Access;
    void Init(Di::Optional<IVIewStreamWrapper> viewStreamWrapper,
              Di::Optional<Android::INativeBackClickEnableStream> nativeBackClickEnableStream,
              Di::Optional<Engine::IRenderBackend> renderBackend);

    void TakeScreenCapture(int viewIdx, bool removeUncaptured);
    void FinishCapture();
    void SetShown(const View& view, bool shown);
    static void SetInputEnabled(const View& view, bool enabled);

    ViewList _views;
    int _startupView = 0;
    int _currentView = 0;
    ScreenCapture _screenCapture;  // holds _renderToTexture, the last capture
    std::shared_ptr<IVIewStreamWrapper> _viewStreamWrapper;
    std::shared_ptr<Android::INativeBackClickEnableStream> _nativeBackClickEnableStream;
    std::shared_ptr<Engine::IRenderBackend> _renderBackend;
};

}  // namespace ViewManager
