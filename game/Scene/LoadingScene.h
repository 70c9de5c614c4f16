#pragma once

#include "game/Scene/LoadGame.h"
#include "game/Scene/ViewBuilder.h"
#include "game/Scene/ViewLayout.h"
#include "rx/CompositeDisposable.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Engine {
class Scene;
}
namespace Engine::UI {
class GraphicRaycaster;
class Image;
}  // namespace Engine::UI

// The loading scene: the "Loading" view (title, progress bar) and the consent panel "Gdpr" of the
// layout, drawn from the first frame with their styles, over everything the game scene builds
// meanwhile. Its consent buttons answer by their names (ConsentButtons).
class LoadingScene : public ILoadingScreen {
public:
    // The consent panel's buttons and the answer each gives.
    static const std::map<std::string, ConsentAnswer>& ConsentButtons();
    static constexpr const char* ProgressElement = "LoadingProgress";
    static constexpr int SortingOrder = 1000;  // above every view of the game scene

    // The layout, clips and pictures of `contentDirectory`; a part that does not load leaves that
    // part plain (the game's own load refuses bad content with its error).
    static std::unique_ptr<LoadingScene> Create(const std::filesystem::path& contentDirectory);
    ~LoadingScene() override;
    LoadingScene(const LoadingScene&) = delete;
    LoadingScene& operator=(const LoadingScene&) = delete;

    Engine::Scene& Scene() { return *_scene; }
    const BuiltView& Loading() const { return _loading; }
    const BuiltView& Consent() const { return _consent; }
    // Hides the whole loading screen (the game scene shows from now on).
    void Hide();

    void SetInputEnabled(bool enabled) override;
    bool PlayIntro() override;
    bool IntroPlaying() const override;
    bool HasConsentAnimation() const override;
    void PlayConsent() override;
    bool ConsentPlaying() const override;
    std::optional<ConsentAnswer> TakeConsentAnswer() override;
    void HideConsent() override;
    Engine::UI::Image* Progression() override { return _progression; }
    // Presses a consent button by its name, as a tap on it would; false when there is none.
    bool Press(const std::string& element);

private:
    LoadingScene() = default;
    void Build(const std::filesystem::path& contentDirectory);
    void BuildProgress();
    void ShowLoadingElements(bool shown);

    std::unique_ptr<Engine::Scene> _scene;
    ViewLayout _layout;
    void InjectLabels();

    std::unique_ptr<ViewBuilder> _builder;
    BuiltView _loading;
    BuiltView _consent;
    Engine::UI::Image* _progression = nullptr;
    std::optional<ConsentAnswer> _answer;
    bool _consentOpen = false;
    Rx::CompositeDisposable _subscriptions;
};
