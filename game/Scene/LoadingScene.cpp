/*
 * Builds the loading view and the consent panel above it from the content directory, then lets the
 * caller drive both by polling. Create runs Build once, which loads texts, font, pictures and
 * clips before the builder makes a view, and leaves input off. PlayConsent opens the question, a
 * button's click handler stores the choice in _answer, TakeConsentAnswer hands it out, and
 * HideConsent brings the loading elements back. The handlers, SetInputEnabled and Press all go by
 * _consentOpen, so a button counts only between PlayConsent and HideConsent.
 */
#include "game/Scene/LoadingScene.h"

#include "di/Container.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiFactory.h"
#include "framework/Common/Settings/ILanguageSelectionStream.h"
#include "framework/Common/Settings/IUserLanguageSelectedStream.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Localization/LocalizationManager.h"
#include "game/Scene/ContentBundle.h"
#include "rx/Observable.h"

namespace {

// A clip without an animation counts as finished, and so does an empty list, so a caller waiting
// for the end is never held up by a missing animation.
bool AnyPlaying(const std::vector<Common::AnimationData>& clips) {
    for (const Common::AnimationData& clip : clips)
        if (clip.animation != nullptr && clip.animation->IsPlaying())
            return true;
    return false;
}

void PlayAll(const std::vector<Common::AnimationData>& clips) {
    for (const Common::AnimationData& clip : clips) {
        clip.Rewind();
        clip.Play();
    }
}

// Switches only the canvas: the objects under it stay active, and the view can be shown again
// without being rebuilt.
void Show(const BuiltView& view, bool shown) {
    if (view.canvas != nullptr)
        view.canvas->SetEnabled(shown);
}

Engine::UI::GraphicRaycaster* RaycasterOf(const BuiltView& view) {
    return view.root != nullptr ? view.root->GetComponent<Engine::UI::GraphicRaycaster>() : nullptr;
}

}  // namespace

const std::map<std::string, ConsentAnswer>& LoadingScene::ConsentButtons() {
    static const std::map<std::string, ConsentAnswer> buttons{
        {"ButtonConsentAccept", ConsentAnswer::Accept},
        {"ButtonConsentRefuse", ConsentAnswer::Refuse},
        {"ButtonConsentClose", ConsentAnswer::Close},
    };
    return buttons;
}

std::unique_ptr<LoadingScene> LoadingScene::Create(const std::filesystem::path& contentDirectory) {
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    std::unique_ptr<LoadingScene> scene(new LoadingScene());
    scene->Build(contentDirectory);
    return scene;
}

LoadingScene::~LoadingScene() {
    // The click handlers capture this, so they are cut before the members they write to are
    // destroyed.
    _subscriptions.Dispose();
}

void LoadingScene::Build(const std::filesystem::path& contentDirectory) {
    _scene = std::make_unique<Engine::Scene>("Loading");
    if (auto layout = ViewLayout::FromFile(contentDirectory / ViewLayout::RelativePath))
        _layout = std::move(layout).Value();
    // The panel's texts and their face are needed before the game's content stage loads them: the
    // consent question comes first. The labels keep the face they were built with.
    Localization::LocalizationManager::Instance().LoadDirectory(contentDirectory /
                                                                ContentBundle::LocalizationPath);
    Engine::UI::Font::SetDisplayFontPath(contentDirectory / "fonts/Comfortaa-Bold.ttf");
    ViewAssets assets;
    if (auto panels = Engine::UI::SpriteAtlas::Load(contentDirectory / ContentBundle::PanelsAtlasPath))
        assets.panels = panels.Value();
    if (auto clips = Engine::AnimationClip::Load(contentDirectory / ViewLayout::AnimationsRelativePath))
        assets.clips = std::move(clips).Value();
    _builder = std::make_unique<ViewBuilder>(*_scene, _layout, std::move(assets));

    _loading = _builder->Build("Loading");
    _loading.canvas->SetSortingOrder(SortingOrder);
    _consent = _builder->Build("Gdpr");
    // One step above the loading view, 1001 against 1000, so the question covers it.
    _consent.canvas->SetSortingOrder(SortingOrder + 1);
    Show(_consent, false);
    for (const auto& [name, answer] : ConsentButtons()) {
        auto found = _consent.elements.find(name);
        // A layout that lacks one of the buttons is accepted; the other buttons still get their
        // handlers.
        if (found == _consent.elements.end())
            continue;
        if (auto* button = found->second->GetComponent<Common::UI::AnimationPreClickButton>()) {
            // Copied into a plain local because a C++17 lambda cannot capture a structured
            // binding.
            const ConsentAnswer given = answer;
            _subscriptions.Add(button->OnClick().Subscribe([this, given](Rx::Unit) {
                // The first press wins: Accept followed by Close before the caller polls leaves
                // Accept. Presses while the question is closed are dropped.
                if (_consentOpen && !_answer)
                    _answer = given;
            }));
        }
    }
    BuildProgress();
    InjectLabels();
    SetInputEnabled(false);
}

namespace {

// The interface language as the tables have it now: the loading screen comes before the login
// that would publish the player's own.
class CurrentLanguage : public Common::User::IUserLanguageSelectedStream,
                        public Common::User::ILanguageSelectionStream {
public:
    using ::Rx::IObservable<std::string>::Subscribe;
    ::Rx::Disposable Subscribe(::Rx::ObserverPtr<std::string> observer) override {
        // The language code is read at the moment of subscribing and sent once, so a later change
        // of language does not reach these labels.
        return ::Rx::Return(Localization::LocalizationManager::Instance().CurrentLanguageCode())
            .Subscribe(std::move(observer));
    }
};

}  // namespace

// The labels are held until their language stream is given; without it the screen shows none.
void LoadingScene::InjectLabels() {
    Di::Container container;
    auto language = std::make_shared<CurrentLanguage>();
    // One object serves both interfaces, so whichever of the two a label asks for, it gets the
    // same language.
    container.Bind<Common::User::IUserLanguageSelectedStream>().FromInstance(
        std::shared_ptr<Common::User::IUserLanguageSelectedStream>(language));
    container.Bind<Common::User::ILanguageSelectionStream>().FromInstance(
        std::shared_ptr<Common::User::ILanguageSelectionStream>(language));
    // A failed start is only logged; the injection below is still tried and the loading goes on.
    if (!container.Start())
        Engine::Log::Error("The loading screen's labels could not start");
    _builder->InjectDisplays(container);
}

// The bar's fill over its background, from the left.
void LoadingScene::BuildProgress() {
    auto found = _loading.elements.find(ProgressElement);
    // Without the bar's element _progression stays null, so whoever calls Progression() must check
    // for it.
    if (found == _loading.elements.end())
        return;
    Engine::GameObject& fill = Engine::UI::CreateUiElement(*found->second, "Fill", {}, true);
    auto& image = fill.AddComponent<Engine::UI::Image>();
    image.SetColor(_layout.StyleOf("loadingFill").color);
    image.SetImageType(Engine::UI::Image::Type::Filled);
    image.SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    image.SetFillOrigin(static_cast<int>(Engine::UI::Image::OriginHorizontal::Left));
    // The bar starts empty and is moved from outside, through the image that Progression()
    // returns.
    image.SetFillAmount(0.0f);
    image.SetRaycastTarget(false);
    _progression = &image;
}

void LoadingScene::Hide() {
    SetInputEnabled(false);
    Show(_loading, false);
    Show(_consent, false);
}

void LoadingScene::SetInputEnabled(bool enabled) {
    for (const BuiltView* view : {&_loading, &_consent})
        if (auto* raycaster = RaycasterOf(*view))
            raycaster->SetEnabled(enabled && (view != &_consent || _consentOpen));
}

bool LoadingScene::PlayIntro() {
    // False tells the caller that there is no intro to wait for.
    if (_loading.intro.empty())
        return false;
    PlayAll(_loading.intro);
    return true;
}

bool LoadingScene::IntroPlaying() const {
    return AnyPlaying(_loading.intro);
}

bool LoadingScene::HasConsentAnimation() const {
    return _consent.canvas != nullptr && !_consent.intro.empty();
}

// While the question shows, the loading screen keeps only its backdrop: its logo and bar would
// show through the panel's veil.
void LoadingScene::ShowLoadingElements(bool shown) {
    for (const auto& [name, element] : _loading.elements)
        element->SetActive(shown);
}

void LoadingScene::PlayConsent() {
    _consentOpen = true;
    // An answer left from an earlier showing must not be taken for this one.
    _answer.reset();
    ShowLoadingElements(false);
    Show(_consent, true);
    PlayAll(_consent.intro);
}

bool LoadingScene::ConsentPlaying() const {
    return AnyPlaying(_consent.intro);
}

// Gives an answer out once: the next call returns an empty optional until another press is
// recorded. Empty means that the player has not chosen yet.
std::optional<ConsentAnswer> LoadingScene::TakeConsentAnswer() {
    auto answer = _answer;
    _answer.reset();
    return answer;
}

void LoadingScene::HideConsent() {
    // Closes the question to further clicks but keeps an answer already recorded, which can still
    // be taken afterwards.
    _consentOpen = false;
    Show(_consent, false);
    ShowLoadingElements(true);
}

bool LoadingScene::Press(const std::string& element) {
    auto found = _consent.elements.find(element);
    if (found == _consent.elements.end() || !_consentOpen)
        return false;
    auto* button = found->second->GetComponent<Common::UI::AnimationPreClickButton>();
    auto* raycaster = RaycasterOf(_consent);
    // Held to the same conditions as a real tap: with input switched off the press is refused.
    // True means that the button was pressed; the answer itself comes through the OnClick handler
    // set in Build.
    if (button == nullptr || raycaster == nullptr || !raycaster->Enabled())
        return false;
    button->Press();
    return true;
}
