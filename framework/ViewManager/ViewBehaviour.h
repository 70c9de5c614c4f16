#pragma once

#include "di/Access.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/backend/QuadBatch.h"
#include "framework/ViewManager/Action.h"
#include "framework/ViewManager/View.h"
#include "rx/Observable.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Animation;
}  // namespace Engine

namespace Engine::UI {
class GraphicRaycaster;
class Image;
}  // namespace Engine::UI

namespace ViewManager {

class ILocalizedText;
class ViewManager;

// What is authored on a view's root. The scene owns every object pointed at.
struct ViewBehaviourSettings {
    std::vector<ILocalizedText*> toLocalizeOnShow{};          // refreshed each time the view shows
    std::vector<Engine::UI::GraphicRaycaster*> raycasters{};  // switched on and off with the view
    Engine::UI::Image* capture = nullptr;                     // full-screen image showing the old screen
    Engine::Color colorTo = Engine::Color::White();           // colour the capture image fades to
    float duration = 0.0f;                                    // s (unscaled) of that fade
    Engine::Animation* captureAnimation = nullptr;            // played on the capture instead of the fade
    bool filterUncaptured = false;          // leave "Uncaptured" elements out of the capture when asked for
    bool noNewCaptureOnBack = false;        // reached by Back: keep the previous capture
    bool noIntroAnimationOnBack = false;    // reached by Back: intro animations at their end pose at once
    bool noIntroAnimationOnIgnore = false;  // reached by Ignore: no intro animations
};

// The behaviour of one view: how it asks to be shown, what it does when shown or hidden, and the
// cross-fade from the captured old screen. Its destruction is observable, so that subscriptions
// can be tied to the view's lifetime.
//
// The cross-fade keeps its state here (the texture shown, the capture image's colour); the render
// pass draws it through ViewManager::DrawCapture, because a screen image cannot sample a render
// texture by itself.
class ViewBehaviour : public Engine::Component {
public:
    explicit ViewBehaviour(ViewBehaviourSettings settings = {});
    ViewBehaviour(const ViewBehaviour& other);
    ~ViewBehaviour() override;

    std::unique_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& map) override;

    const ViewBehaviourSettings& Settings() const { return _settings; }
    Engine::UI::Image* Capture() const { return _settings.capture; }
    bool HasCapture() const { return _settings.capture != nullptr; }
    bool NoIntroAnimationOnBack() const { return _settings.noIntroAnimationOnBack; }
    bool NoIntroAnimationOnIgnore() const { return _settings.noIntroAnimationOnIgnore; }
    const std::vector<Engine::UI::GraphicRaycaster*>& Raycasters() const { return _settings.raycasters; }

    // The manager this view belongs to (injected, or set by the manager that lists it); null
    // until then.
    ViewManager* Manager() const { return _viewManager; }
    // This view's id in its manager; -1 when it has no manager or is not listed.
    int ViewId() const;

    // Asks the manager to show this view, capturing the old screen when this view has a capture
    // image (unless reached by Back with noNewCaptureOnBack).
    void AskShowView(Action action);

    // Called by the manager after it switched to this view: starts the cross-fade from the
    // capture, then refreshes the localised texts.
    virtual void ShowView(const View& viewFrom, ViewManager& manager);
    // Called by the manager when it switches away from this view.
    virtual void HideView(const View& viewTo, ViewManager& manager);

    // The capture texture the capture image shows; none before the first cross-fade.
    std::optional<Engine::TextureHandle> ShownCapture() const { return _shownCapture; }
    bool IsFading() const { return _fadeStart.has_value(); }
    // Draws the capture image's texture over its rectangle in its current colour.
    void DrawCapture(Engine::IQuadBatch& quads) const;

    // One value and completion when this component is destroyed.
    ::Rx::Observable<::Rx::Unit> OnDestroyAsObservable() const { return _destroyed.AsObservable(); }

protected:
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }
    void OnDestroy() override;

private:
    friend class Di::Access;
    friend class ViewManager;
    void Init(std::shared_ptr<ViewManager> viewManager);

    void CrossFadeFromCapture(ViewManager& manager);
    void ApplyFade();

    ViewBehaviourSettings _settings;
    ViewManager* _viewManager = nullptr;  // the scene's, which outlives its views' use of it
    std::optional<Engine::TextureHandle> _shownCapture;
    std::optional<double> _fadeStart;  // unscaled time the running fade started
    ::Rx::Subject<::Rx::Unit> _destroyed;
};

}  // namespace ViewManager
