/*
 * Turns the layout's description of a view into scene objects: a canvas, an optional veil, and a
 * panel holding one object per element with its background, icon, label, control and live display.
 * Displays fed by streams cannot run yet, so Held hides their object and Inject queues the
 * component in _pending. Once the views are built and the container has started, one call of
 * InjectDisplays supplies the streams and shows the waiting objects. A missing clip or picture
 * leaves its effect out rather than failing the build.
 */
#include "game/Scene/ViewBuilder.h"

#include "di/Container.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Common/UI/Widgets/ImprovedToggle.h"
#include "game/Flow/Screens/EndOfGameTimingBehaviours.h"
#include "game/Flow/Screens/LevelProgressBehaviour.h"
#include "game/Flow/Screens/ScoreAnimationBehaviour.h"
#include "game/Flow/Screens/ScoreDisplays.h"
#include "game/Flow/Screens/TMPCongratulationBehaviour.h"
#include "game/Flow/Screens/TMPLevelIndexBehaviour.h"
#include "game/Scene/AimHint.h"
#include "game/Scene/BallCounterText.h"
#include "game/Scene/LocalizedLabel.h"
#include "game/Scene/PlatformMarkerSlot.h"

#include <algorithm>

namespace {

// Matches the start of the name only. The prefix decides the control BuildElement adds as well as
// the default style, so renaming an element in the layout can change what it is.
bool IsToggle(const std::string& name) {
    return name.rfind("Toggle", 0) == 0;
}
bool IsButton(const std::string& name) {
    return name.rfind("Button", 0) == 0 || name.rfind("Rewarded", 0) == 0;
}

// The look of an element: its own style, else the layout's default for its kind.
const ViewLayout::Style& StyleFor(const ViewLayout& layout, const ViewLayout::Element& element) {
    if (!element.style.empty())
        return layout.StyleOf(element.style);
    if (IsToggle(element.name))
        return layout.StyleOf("toggle");
    if (IsButton(element.name))
        return layout.StyleOf("button");
    return layout.StyleOf("label");
}

std::shared_ptr<const Engine::UI::Font> LabelFont() {
    // A bold face reads better at a glance on a phone; the default face when it is not installed.
    static const std::shared_ptr<const Engine::UI::Font> font = [] {
        // Runs on the first call only, since the font is a static local: the labels share one
        // face, and the file is searched for and read once.
        if (auto path = Engine::UI::Font::FindSystemFont("DejaVuSans-Bold.ttf"))
            if (auto bold = Engine::UI::Font::Load(*path))
                return std::shared_ptr<const Engine::UI::Font>(bold.Value());
        return std::shared_ptr<const Engine::UI::Font>(Engine::UI::Font::Default());
    }();
    return font;
}

// A display drawn in pictures or objects of its own rather than written into the label.
bool DrawsItself(const std::string& display) {
    // Has to list the displays that AddDisplay handles without a label. ShowsText takes a name not
    // listed here for a text display and gives the element a label.
    return display == "countdownFill" || display == "platformMarkers" || display == "bestScoreBadge" ||
           display == "scorePopups" || display == "aimHint";
}

// The element shows text: a label, or a display written as text.
bool ShowsText(const ViewLayout::Element& element) {
    // A score display with an empty term still gets a label, to be written later; a countdownFill
    // gets one only if the element also has a text, which AddLabel then treats as fixed.
    if (DrawsItself(element.display))
        return !element.text.empty();
    return !element.text.empty() || !element.display.empty();
}

}  // namespace

ViewBuilder::ViewBuilder(Engine::Scene& scene, const ViewLayout& layout, ViewAssets assets)
    : _scene(scene), _layout(layout), _assets(std::move(assets)) {}

ViewBuilder::~ViewBuilder() = default;

std::shared_ptr<const Engine::AnimationClip> ViewBuilder::Clip(const std::string& name) const {
    for (const auto& clip : _assets.clips)
        if (clip && clip->Name() == name)
            return clip;
    return nullptr;
}

Engine::GameObject& ViewBuilder::Held(Engine::GameObject& object) {
    // Hidden until InjectDisplays shows it. An object passed here must also be the holder in a
    // call of Inject, or nothing in this class shows it again.
    object.SetActive(false);
    return object;
}

template <typename T>
void ViewBuilder::Inject(Engine::GameObject& holder, T& component) {
    // The lambda keeps the component's concrete type for container.Inject. It holds a raw pointer,
    // so the object must live until InjectDisplays. One holder may be queued several times, once
    // per component.
    T* target = &component;
    _pending.push_back({&holder, [target](Di::Container& container) { return container.Inject(*target); }});
}

// For a name the layout lacks, the result is a canvas with an empty panel and no elements.
// Elements are built before the idle animations, which find them by name in built.elements.
BuiltView ViewBuilder::Build(const std::string& viewName) {
    BuiltView built;
    built.name = viewName;
    built.root =
        &Engine::UI::CreateCanvas(_scene, viewName, _layout.referenceResolution, _layout.matchWidthOrHeight);
    built.canvas = built.root->GetComponent<Engine::UI::Canvas>();
    const ViewLayout::View* view = _layout.Find(viewName);
    if (view != nullptr && !view->veil.empty()) {
        // Made before the panel so that it lies beneath it, and closed to raycasts so that it
        // takes no taps.
        auto& veil =
            Engine::UI::CreateUiElement(*built.root, "Veil", {}, true).AddComponent<Engine::UI::Image>();
        veil.SetColor(_layout.StyleOf(view->veil).color);
        veil.SetRaycastTarget(false);
    }
    // The elements sit on a panel of their own, so that an intro can scale them without the veil.
    Engine::GameObject& panel = Engine::UI::CreateUiElement(*built.root, "Panel", {}, true);
    if (view == nullptr)
        return built;
    for (const ViewLayout::Element& element : view->elements)
        BuildElement(built, panel, element);

    if (!view->intro.empty()) {
        // The group and the Animation are added only if the clip exists; otherwise built.intro
        // stays empty.
        if (auto clip = Clip(view->intro)) {
            built.root->AddComponent<Engine::UI::CanvasGroup>();
            auto& animation = built.root->AddComponent<Engine::Animation>();
            animation.AddClip(clip);
            built.intro.push_back(Common::AnimationData{&animation, clip->Name()});
        } else {
            Engine::Log::WarningFormat("View {0}: no intro clip \"{1}\"; it shows at once", viewName,
                                       view->intro);
        }
    }
    for (const ViewLayout::Idle& idle : view->idle) {
        auto clip = Clip(idle.clip);
        auto it = built.elements.find(idle.element);
        // One message covers two cases: the clip is missing, or the idle names an element this
        // view does not have. The other idles are still built.
        if (!clip || it == built.elements.end()) {
            Engine::Log::WarningFormat("View {0}: no idle clip \"{1}\"", viewName, idle.clip);
            continue;
        }
        // An element may have several idles, or may have got an Animation for its score pop in
        // AddDisplay; the clip then joins the one already there.
        auto* animation = it->second->GetComponent<Engine::Animation>();
        if (animation == nullptr)
            animation = &it->second->AddComponent<Engine::Animation>();
        animation->AddClip(clip);
        built.idle.push_back(Common::AnimationData{animation, clip->Name()});
    }
    return built;
}

// Order matters: the label must exist before AddDisplay, which attaches components to it, and the
// slider before the toggle that is given it.
void ViewBuilder::BuildElement(BuiltView& built, Engine::GameObject& panel,
                               const ViewLayout::Element& element) {
    Engine::GameObject& object = Engine::UI::CreateUiElement(panel, element.name, element.size);
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    // Both anchors are the same point, so the element keeps its own size and sits at a fraction of
    // the panel: {0.5, 0.5} is the centre whatever the screen's shape.
    rect->SetAnchors(element.anchor, element.anchor);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    const ViewLayout::Style& style = StyleFor(_layout, element);
    AddBackground(object, style);
    if (!element.icon.empty() && _assets.icons) {
        if (auto sprite = _assets.icons->FindSprite(element.icon)) {
            // For an element 100 units high the icon is 62 square and placed 50 units in from the
            // left edge; AddLabel starts the text 80 units in to make room for it.
            const float side = element.size.y * 0.62f;
            Engine::GameObject& iconObject =
                Engine::UI::CreateUiElement(object, element.name + "Icon", {side, side});
            auto* iconRect = iconObject.GetComponent<Engine::UI::RectTransform>();
            iconRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            iconRect->SetAnchoredPosition({element.size.y * 0.5f, 0.0f});
            auto& icon = iconObject.AddComponent<Engine::UI::Image>();
            icon.SetSprite(sprite);
            icon.SetPreserveAspect(true);
            icon.SetRaycastTarget(false);
        }
    }
    Engine::UI::Text* label = ShowsText(element) ? &AddLabel(object, element, style) : nullptr;
    if (IsToggle(element.name)) {
        auto& slider = object.AddComponent<Engine::UI::Slider>();
        Common::UI::ImprovedToggle::Graphics graphics;
        graphics.slider = &slider;
        object.AddComponent<Common::UI::ImprovedToggle>(graphics, 0.15f, element.name);
    } else if (IsButton(element.name)) {
        object.AddComponent<Common::UI::AnimationPreClickButton>(Common::UI::PreClickSettings{},
                                                                 element.name);
    }
    AddDisplay(object, label, element);
    // A name used twice in a view keeps only its last object in the table, though both are on the
    // panel.
    built.elements[element.name] = &object;
}

void ViewBuilder::AddBackground(Engine::GameObject& object, const ViewLayout::Style& style) const {
    // A fully transparent style adds no image at all. Icon and label have their raycast target
    // off, so the background is the image left to take taps on the element.
    if (style.color.a <= 0.0f)
        return;
    auto& background = object.AddComponent<Engine::UI::Image>();
    background.SetColor(style.color);
    if (!style.sprite.empty() && _assets.panels) {
        if (auto sprite = _assets.panels->FindSprite(style.sprite)) {
            background.SetSprite(sprite);
            // Slicing keeps the corners of a bordered sprite in shape while its middle stretches
            // to the element's size.
            background.SetImageType(sprite->HasBorder() ? Engine::UI::Image::Type::Sliced
                                                        : Engine::UI::Image::Type::Simple);
            background.SetPixelsPerUnitMultiplier(style.spriteScale);
        }
    }
}

Engine::UI::Text& ViewBuilder::AddLabel(Engine::GameObject& object, const ViewLayout::Element& element,
                                        const ViewLayout::Style& style) {
    // The child's name is a contract with VarnelGame::LabelOf, which looks for the element's name
    // plus "Label".
    Engine::GameObject& labelObject = Engine::UI::CreateUiElement(object, element.name + "Label", {}, true);
    if (!element.icon.empty() && _assets.icons)
        labelObject.GetComponent<Engine::UI::RectTransform>()->SetOffsetMin({element.size.y * 0.8f, 0.0f});
    auto& label = labelObject.AddComponent<Engine::UI::Text>();
    label.SetFont(LabelFont());
    label.SetFontSize(element.fontSize);
    label.SetAlignment(Engine::UI::HorizontalAlignment::Center, Engine::UI::VerticalAlignment::Middle);
    label.SetColor(style.textColor);
    label.SetRaycastTarget(false);
    // Only texts that no display writes are handled here. A text display's label is returned
    // without a text, and AddDisplay gives it its component.
    if (element.display.empty() || DrawsItself(element.display)) {
        // A fixed label: its term's text now, again after each language change.
        label.SetText(LocalizedLabel::TextOf(element.text));
        Held(labelObject);
        Inject(labelObject, labelObject.AddComponent<LocalizedLabel>(element.text));
    }
    return label;
}

// The branches form two groups. Those before the null check draw on their own and may run without
// a label; those after it, and textDisplay, use labelObject unchecked. A new display belongs in
// the group it fits, and in DrawsItself if it is drawn.
void ViewBuilder::AddDisplay(Engine::GameObject& object, Engine::UI::Text* label,
                             const ViewLayout::Element& element) {
    const std::string& display = element.display;
    if (display.empty())
        return;
    Engine::GameObject* labelObject = label != nullptr ? &label->GameObject() : nullptr;
    // A text display writes into the label; its format is the element's term.
    auto textDisplay = [&](auto& component) {
        component.SetLocKey(element.text);
        Inject(*labelObject, component);
    };
    if (display == "platformMarkers") {
        AddPlatformMarkers(object, element);
    } else if (display == "countdownFill") {
        // A ring emptying with the time left, over the element's own background.
        Engine::GameObject& fillObject =
            Held(Engine::UI::CreateUiElement(object, element.name + "Fill", {}, true));
        auto& fill = fillObject.AddComponent<Engine::UI::Image>();
        const ViewLayout::Style& look = _layout.StyleOf("countdownFill");
        fill.SetColor(look.color);
        if (_assets.panels)
            fill.SetSprite(_assets.panels->FindSprite(look.sprite.empty() ? "circle" : look.sprite));
        fill.SetImageType(Engine::UI::Image::Type::Filled);
        fill.SetFillMethod(Engine::UI::Image::FillMethod::Radial360);
        fill.SetFillOrigin(static_cast<int>(Engine::UI::Image::Origin360::Top));
        fill.SetRaycastTarget(false);
        Inject(fillObject, fillObject.AddComponent<EndOfGameTimingImageFillBehaviour>(false));
    } else if (display == "scorePopups") {
        // "+N" for each score change, copies of a hidden template that float up and fade.
        const ViewLayout::Style& look = _layout.StyleOf(element.style);
        Engine::GameObject& points =
            Engine::UI::CreateUiElement(object, element.name + "Template", element.size);
        // Not queued as a holder, so the template itself stays hidden; the behaviour is given it
        // to copy.
        points.SetActive(false);
        auto& text = points.AddComponent<Engine::UI::Text>();
        text.SetFont(LabelFont());
        text.SetFontSize(element.fontSize);
        text.SetAlignment(Engine::UI::HorizontalAlignment::Center, Engine::UI::VerticalAlignment::Middle);
        text.SetColor(look.textColor);
        text.SetRaycastTarget(false);
        if (auto rise = Clip("PointsFloat")) {
            auto& animation = points.AddComponent<Engine::Animation>();
            animation.AddClip(rise);
            // Lets each copy start rising by itself as it becomes active; without the clip no
            // Animation is added to the template.
            animation.SetPlayAutomatically(true);
        }
        Held(object);
        Inject(object, object.AddComponent<ScoreAnimationBehaviour>(&points, &text, 0.8f, true));
    } else if (display == "aimHint") {
        auto& group = object.AddComponent<Engine::UI::CanvasGroup>();
        Held(object);
        Inject(object, object.AddComponent<AimHint>(_assets.launcher, &group));
    } else if (display == "bestScoreBadge") {
        Held(object);
        Inject(object, object.AddComponent<ArcadeBestScoreActivationBehaviour>());
    } else if (labelObject == nullptr) {
        Engine::Log::WarningFormat("Element {0}: the display \"{1}\" needs a label", element.name, display);
    } else if (display == "ballCounter") {
        // Works on the game scene's counter and takes no stream, so it is neither held nor queued.
        auto& group = object.AddComponent<Engine::UI::CanvasGroup>();
        labelObject->AddComponent<BallCounterText>(_assets.ballCounter, &group).Mirror();
    } else {
        Held(*labelObject);
        if (display == "score" || display == "bestScore") {
            textDisplay(labelObject->AddComponent<ArcadeScoreBehaviour>(display == "bestScore"));
            // Only the running score pops, and only with a clip of that name. The Animation goes
            // on the whole element, not just its text. Both components have the label as holder,
            // so it shows once both have their streams.
            if (auto pop = Clip(ArcadeScoreAnimatorController::ScoreTrigger); pop && display == "score") {
                auto& animation = object.AddComponent<Engine::Animation>();
                animation.AddClip(pop);
                Inject(*labelObject, labelObject->AddComponent<ArcadeScoreAnimatorController>(&animation));
            }
        } else if (display == "levelNumber") {
            Inject(*labelObject,
                   labelObject->AddComponent<Common::LevelDesign::TMPLevelIndexBehaviour>(element.text, 1));
        } else if (display == "levelCredits" || display == "levelCreditsDoubled") {
            textDisplay(labelObject->AddComponent<CreditsGainOnLevelBehaviour>(
                display == "levelCreditsDoubled", 2.0f));
        } else if (display == "countdown") {
            textDisplay(labelObject->AddComponent<EndOfGameTimingTextBehaviour>());
        } else if (display == "congratulation") {
            // The term names one of several texts by number ("EndGame/Congrats{0}"); the victory
            // title when the tables lack the drawn one.
            Inject(*labelObject, labelObject->AddComponent<Theme::Gameplay::TMPCongratulationBehaviour>(
                                     element.text, "EndGame/Victory", 1, 4));
        }
    }
}

void ViewBuilder::AddPlatformMarkers(Engine::GameObject& object, const ViewLayout::Element& element) {
    // Each platform's place holds three looks stacked: the one being played (with its fill) at the
    // bottom, covered by the done and the coming looks while the platform is in either state.
    const float side = element.size.y;
    // An empty sprite name means "circle". The scale is a share of the marker's side: at side 40
    // the fill, at 0.7, is 28 across.
    auto look = [&](Engine::GameObject& parent, const std::string& name, const char* styleName, float scale) {
        Engine::GameObject& part = Engine::UI::CreateUiElement(parent, name, {side * scale, side * scale});
        auto& image = part.AddComponent<Engine::UI::Image>();
        const ViewLayout::Style& style = _layout.StyleOf(styleName);
        image.SetColor(style.color);
        if (_assets.panels)
            image.SetSprite(_assets.panels->FindSprite(style.sprite.empty() ? "circle" : style.sprite));
        image.SetRaycastTarget(false);
        return &part;
    };
    // MaxPlatformMarkers places are made whatever the level; PlatformMarkerSlot later hides those
    // past the platform count, so a level of 3 shows places 0 to 2.
    for (int i = 0; i < MaxPlatformMarkers; ++i) {
        Engine::GameObject& slot =
            Held(Engine::UI::CreateUiElement(object, "Platform" + std::to_string(i), {side, side}));
        // The spacing is 1.7 sides: with a side of 40 the centres are 68 apart, leaving 28 between
        // markers.
        Inject(slot, slot.AddComponent<PlatformMarkerSlot>(i, side * 1.7f));
        Engine::GameObject* active = look(slot, "Active", "markerActive", 1.0f);
        Engine::GameObject* fill = look(*active, "Fill", "markerFill", 0.7f);
        // The four components of a place have the slot as their holder, so a place appears only
        // when each of them has its streams.
        Inject(slot, active->AddComponent<LevelProgressBehaviour>(i, LevelProgressBehaviour::State::Active,
                                                                  &fill->Transform()));
        Engine::GameObject* done = look(slot, "Done", "markerDone", 1.0f);
        Inject(slot, done->AddComponent<LevelProgressBehaviour>(i, LevelProgressBehaviour::State::Done));
        Engine::GameObject* next = look(slot, "Next", "markerNext", 1.0f);
        Inject(slot, next->AddComponent<LevelProgressBehaviour>(i, LevelProgressBehaviour::State::Next));
    }
}

// Goes through the whole queue before showing anything. A platform marker's place is queued four
// times but enters `holders` once. One failed injection keeps its holder hidden even if the
// holder's other components succeeded, and the remaining holders are shown as usual.
void ViewBuilder::InjectDisplays(Di::Container& container) {
    std::vector<Engine::GameObject*> holders;
    std::vector<Engine::GameObject*> failed;
    for (Pending& pending : _pending) {
        if (std::find(holders.begin(), holders.end(), pending.holder) == holders.end())
            holders.push_back(pending.holder);
        if (!pending.inject(container))
            failed.push_back(pending.holder);
    }
    // Each holder is shown once, when all of its components have their streams: a display may
    // hide its own object as it first shows a value, and must stay hidden.
    for (Engine::GameObject* holder : holders)
        if (std::find(failed.begin(), failed.end(), holder) == failed.end())
            holder->SetActive(true);
    _pending.clear();
}
