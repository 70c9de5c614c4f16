/*
 * Turns a view of the layout into game objects: a canvas, an optional veil, and a panel of
 * elements with their backgrounds, icons, labels, controls and displays. Build creates the
 * elements in one pass and places those that stay beside another in a second, since both must
 * exist by then. Components that need a container are queued in _pending while their holders are
 * inactive; InjectDisplays serves that queue and activates the holders. Build therefore comes
 * first, and one injection can cover several views. A missing clip, display or neighbour is logged
 * and left out, and the rest of the view is still built.
 */
#include "game/Scene/ViewBuilder.h"

#include "di/Container.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Common/UI/Widgets/ImprovedToggle.h"
#include "game/Scene/ChoiceMark.h"
#include "game/Scene/IconBesideText.h"
#include "game/Scene/LocalizedLabel.h"
#include "game/Scene/ScreenColumn.h"

#include <algorithm>

namespace {

// The kind of an element comes from the start of its name. rfind with position 0 can match only at
// index 0, so "ToggleSound" is a toggle and "SoundToggle" is not.
bool IsToggle(const std::string& name) {
    return name.rfind("Toggle", 0) == 0;
}
// An icon's side and the clear space between it and its label, as shares of the element's height.
constexpr float IconSide = 0.62f;
// For an element 100 units tall the icon is 62 wide and the gap is 12.
constexpr float IconGap = 0.12f;

// Neither prefix can match a name that IsToggle accepts, so no element is both a toggle and a
// button.
bool IsButton(const std::string& name) {
    return name.rfind("Button", 0) == 0 || name.rfind("Rewarded", 0) == 0;
}

// The look of an element: its own style, else the layout's default for its kind.
const ViewLayout::Style& StyleFor(const ViewLayout& layout, const ViewLayout::Element& element) {
    // A named style wins even when the layout does not define it: StyleOf then gives an empty
    // default Style, not the default for the element's kind.
    if (!element.style.empty())
        return layout.StyleOf(element.style);
    if (IsToggle(element.name))
        return layout.StyleOf("toggle");
    if (IsButton(element.name))
        return layout.StyleOf("button");
    return layout.StyleOf("label");
}

}  // namespace

// The scene, the layout and the registry are kept by reference and must outlive the builder; the
// assets are moved in and kept here.
ViewBuilder::ViewBuilder(Engine::Scene& scene, const ViewLayout& layout, ViewAssets assets,
                         const DisplayRegistry& displays)
    : _scene(scene), _layout(layout), _assets(std::move(assets)), _displays(displays) {}

ViewBuilder::~ViewBuilder() = default;

// The search runs once, on the first call, and its result is kept in a static, so labels of all
// builders share one face.
std::shared_ptr<const Engine::UI::Font> ViewBuilder::LabelFont() {
    // A bold face reads better at a glance on a phone; the default face when it is not installed.
    static const std::shared_ptr<const Engine::UI::Font> font = [] {
        // The display face counts only when it differs from the default one; otherwise the search
        // goes on to the bold system font.
        if (auto display = Engine::UI::Font::Display(); display && display != Engine::UI::Font::Default())
            return std::shared_ptr<const Engine::UI::Font>(display);
        // A font file that is found but does not load also falls through to the default face.
        if (auto path = Engine::UI::Font::FindSystemFont("DejaVuSans-Bold.ttf"))
            if (auto bold = Engine::UI::Font::Load(*path))
                return std::shared_ptr<const Engine::UI::Font>(bold.Value());
        return std::shared_ptr<const Engine::UI::Font>(Engine::UI::Font::Default());
    }();
    return font;
}

// Null means either that the element names no display or that the registry lacks the name;
// AddDisplay tests the name first to tell the two apart.
const DisplayEntry* ViewBuilder::DisplayOf(const ViewLayout::Element& element) const {
    return element.display.empty() ? nullptr : _displays.Find(element.display);
}

// Empty entries are skipped, and the first of several clips with the same name wins.
std::shared_ptr<const Engine::AnimationClip> ViewBuilder::Clip(const std::string& name) const {
    for (const auto& clip : _assets.clips)
        if (clip && clip->Name() == name)
            return clip;
    return nullptr;
}

// This only deactivates. InjectDisplays activates the holders it finds in _pending, so an object
// held without a matching Inject call is not shown by it.
Engine::GameObject& ViewBuilder::Held(Engine::GameObject& object) {
    object.SetActive(false);
    return object;
}

// The id of the result is left at -1; nothing here assigns it.
BuiltView ViewBuilder::Build(const std::string& viewName) {
    BuiltView built;
    built.name = viewName;
    built.root =
        &Engine::UI::CreateCanvas(_scene, viewName, _layout.referenceResolution, _layout.matchWidthOrHeight);
    built.canvas = built.root->GetComponent<Engine::UI::Canvas>();
    const ViewLayout::View* view = _layout.Find(viewName);
    if (view != nullptr && !view->veil.empty()) {
        auto& veil =
            Engine::UI::CreateUiElement(*built.root, "Veil", {}, true).AddComponent<Engine::UI::Image>();
        veil.SetColor(_layout.StyleOf(view->veil).color);
        // The veil is only a picture and must not catch taps.
        veil.SetRaycastTarget(false);
    }
    // The elements sit on a panel of their own, so that an intro can scale them without the veil.
    Engine::GameObject& panel = Engine::UI::CreateUiElement(*built.root, "Panel", {}, true);
    built.root->AddComponent<ScreenColumn>(panel.GetComponent<Engine::UI::RectTransform>(),
                                           _layout.matchWidthOrHeight);
    // A view that the layout does not know still gets its canvas and an empty panel, so root and
    // canvas are set either way.
    if (view == nullptr)
        return built;
    for (const ViewLayout::Element& element : view->elements)
        BuildElement(built, panel, element);
    // A second pass, because KeepBeside looks up both elements in built.elements: an element may
    // stand beside one that is listed after it.
    for (const ViewLayout::Element& element : view->elements)
        if (!element.beside.empty())
            KeepBeside(built, element);

    if (!view->intro.empty()) {
        if (auto clip = Clip(view->intro)) {
            // The intro fades the panel in over a veil already at full cover: the first frame a view
            // shows is its styled screen, never the bare scene behind it.
            panel.AddComponent<Engine::UI::CanvasGroup>();
            auto& animation = built.root->AddComponent<Engine::Animation>();
            // Screens keep moving while the board's time is stopped under the pause.
            animation.SetUseUnscaledTime(true);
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
        // Covers a missing clip and an element that was not built alike. Only this entry is
        // dropped; the other idle clips are still added.
        if (!clip || it == built.elements.end()) {
            Engine::Log::WarningFormat("View {0}: no idle clip \"{1}\"", viewName, idle.clip);
            continue;
        }
        // Several idle entries may name the same element. The first adds the Animation and the
        // later ones reuse it, so one component carries all of the clips.
        auto* animation = it->second->GetComponent<Engine::Animation>();
        if (animation == nullptr)
            animation = &it->second->AddComponent<Engine::Animation>();
        animation->SetUseUnscaledTime(true);
        animation->AddClip(clip);
        built.idle.push_back(Common::AnimationData{animation, clip->Name()});
    }
    return built;
}

// The order of the steps matters: the toggle is handed pointers to the backgrounds and icons, and
// the display is handed the label, so these are made first and may be null by then.
void ViewBuilder::BuildElement(BuiltView& built, Engine::GameObject& panel,
                               const ViewLayout::Element& element) {
    Engine::GameObject* parent = &panel;
    if (!element.group.empty()) {
        // A reference into the map: the first element of a group finds a null entry and fills it
        // through the reference, and later ones find the same parent.
        Engine::GameObject*& group = built.groups[element.group];
        if (group == nullptr)
            group = &Engine::UI::CreateUiElement(panel, element.group, {}, true);
        parent = group;
    }
    Engine::GameObject& object = Engine::UI::CreateUiElement(*parent, element.name, element.size);
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    // Both anchors are the same point, so the element keeps its own size and sits at that share of
    // its parent: {0.5, 0.5} is the centre. Two different anchors would stretch it with the
    // parent.
    rect->SetAnchors(element.anchor, element.anchor);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    const ViewLayout::Style& style = StyleFor(_layout, element);
    const bool toggle = IsToggle(element.name);
    Engine::UI::Image* background = AddBackground(object, style);
    // A toggle shows its state twice: an "off" background over the style's (faded out while on)
    // and an icon for each state.
    Engine::UI::Image* offBackground = nullptr;
    if (toggle) {
        Engine::GameObject& off = Engine::UI::CreateUiElement(object, element.name + "Off", {}, true);
        offBackground = AddBackground(off, _layout.StyleOf(ToggleOffStyle));
        // Only a picture on a child; taps are left to the toggle's own background.
        if (offBackground != nullptr)
            offBackground->SetRaycastTarget(false);
    }
    Engine::UI::Image* icon = AddIcon(object, element.name + "Icon", element.icon, element.size.y, false);
    Engine::UI::Image* offIcon =
        toggle && !element.offIcon.empty()
            ? AddIcon(object, element.name + "IconOff", element.offIcon, element.size.y, false)
            : nullptr;
    // A label for a text, or for a display written as text.
    const DisplayEntry* display = DisplayOf(element);
    // An element with neither text nor a text display, such as an icon button, gets no label. A
    // display that draws itself gets one only when the element has a text too.
    const bool showsText = !element.text.empty() || (display != nullptr && !display->drawsItself);
    Engine::UI::Text* label = showsText ? &AddLabel(object, element, style) : nullptr;
    // A toggle's two icons mark its state at a fixed place; any other icon goes with its text.
    if (!toggle && icon != nullptr && label != nullptr)
        object.AddComponent<IconBesideText>(label, icon->GetRectTransform(), element.size.y * IconGap);
    if (toggle) {
        auto& slider = object.AddComponent<Engine::UI::Slider>();
        Common::UI::ImprovedToggle::Graphics graphics;
        graphics.slider = &slider;
        graphics.leftBackground = background;      // on
        graphics.rightBackground = offBackground;  // off
        // The icons are handed over only as a pair. With no off icon the toggle is not told of the
        // other one, which then looks the same in both states.
        if (offIcon != nullptr) {
            graphics.leftIcon = offIcon;
            graphics.rightIcon = icon;
        }
        object.AddComponent<Common::UI::ImprovedToggle>(graphics, 0.15f, element.name);
    } else if (IsButton(element.name)) {
        auto& button = object.AddComponent<Common::UI::AnimationPreClickButton>(
            Common::UI::PreClickSettings{}, element.name);
        if (!element.chosenIcon.empty()) {
            // The chosen button takes no taps, but it is the one in use: marked, not greyed.
            Engine::UI::ColorBlock colors = button.Colors();
            colors.disabledColor = colors.normalColor;
            button.SetColors(colors);
            // The mark goes to the right end, opposite the ordinary icon. Without its sprite there
            // is no ChoiceMark, but the colour change above still holds.
            if (Engine::UI::Image* mark =
                    AddIcon(object, element.name + "Chosen", element.chosenIcon, element.size.y, true))
                object.AddComponent<ChoiceMark>(&button, mark);
        }
    }
    // Comes after the controls, so that a display finds the toggle or button already on the
    // object.
    AddDisplay(object, label, element);
    // The name is the key for idle clips and for "beside". Of two elements with one name the later
    // takes the entry, though both objects exist.
    built.elements[element.name] = &object;
}

// Null stands for an empty name, no atlas or no such sprite; callers treat all three as "no icon".
Engine::UI::Image* ViewBuilder::AddIcon(Engine::GameObject& object, const std::string& name,
                                        const std::string& sprite, float height, bool right) const {
    if (sprite.empty() || !_assets.icons)
        return nullptr;
    auto found = _assets.icons->FindSprite(sprite);
    if (!found)
        return nullptr;
    const float side = height * IconSide;
    Engine::GameObject& iconObject = Engine::UI::CreateUiElement(object, name, {side, side});
    auto* iconRect = iconObject.GetComponent<Engine::UI::RectTransform>();
    // The side picks both the anchor and the sign of the offset, so the icon moves inward from
    // either end. At height 100 its centre is 50 from the edge and it spans 19 to 81.
    const float edge = right ? 1.0f : 0.0f;
    iconRect->SetAnchors({edge, 0.5f}, {edge, 0.5f});
    iconRect->SetAnchoredPosition({right ? -height * 0.5f : height * 0.5f, 0.0f});
    auto& icon = iconObject.AddComponent<Engine::UI::Image>();
    icon.SetSprite(found);
    // The box is square; a sprite of another shape is fitted into it undistorted.
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    return &icon;
}

Engine::UI::Image* ViewBuilder::AddBackground(Engine::GameObject& object,
                                              const ViewLayout::Style& style) const {
    // A fully transparent style gets no Image at all. AddLabel uses the same alpha test for its
    // padding, so the two must stay in step.
    if (style.color.a <= 0.0f)
        return nullptr;
    auto& background = object.AddComponent<Engine::UI::Image>();
    background.SetColor(style.color);
    // Without the atlas or the sprite, the background remains a plain rectangle in the style's
    // colour.
    if (!style.sprite.empty() && _assets.panels) {
        if (auto sprite = _assets.panels->FindSprite(style.sprite)) {
            background.SetSprite(sprite);
            // A sprite with a border is sliced, so its corners keep their shape at any element
            // size; one without is drawn whole.
            background.SetImageType(sprite->HasBorder() ? Engine::UI::Image::Type::Sliced
                                                        : Engine::UI::Image::Type::Simple);
            background.SetPixelsPerUnitMultiplier(style.spriteScale);
        }
    }
    return &background;
}

// Writes the text only for fixed labels. When the display is written as text the label is left
// blank here, for the display to fill.
Engine::UI::Text& ViewBuilder::AddLabel(Engine::GameObject& object, const ViewLayout::Element& element,
                                        const ViewLayout::Style& style) {
    Engine::GameObject& labelObject = Engine::UI::CreateUiElement(object, element.name + "Label", {}, true);
    // Clear of the icons at either end (an icon's outer edge, its side and a gap), and of the
    // rounded ends of a background; a text too long for what is left shrinks.
    auto* labelRect = labelObject.GetComponent<Engine::UI::RectTransform>();
    // A quarter of the height, capped at 36: 25 at height 100, but 36 at height 200, where a
    // quarter would be 50. With no background there are no rounded ends to avoid.
    const float padding = style.color.a > 0.0f ? std::min(element.size.y * 0.25f, 36.0f) : 0.0f;
    const bool icons = static_cast<bool>(_assets.icons);
    // At height 100 this is 50 + 31 + 12 = 93: the icon ends at 81 and the gap adds 12. It must
    // follow the placement in AddIcon.
    const float besideIcon = element.size.y * (0.5f + IconSide * 0.5f + IconGap);
    // Goes by the icon's name and the atlas, not by the sprite, so a name that the atlas lacks
    // still reserves its space.
    const float left = icons && !element.icon.empty() ? besideIcon : padding;
    const float right = icons && !element.chosenIcon.empty() ? besideIcon : padding;
    labelRect->SetOffsetMin({left, 0.0f});
    // The maximum offset is measured from the parent's far edge, so an inset of 93 on the right is
    // written as -93.
    labelRect->SetOffsetMax({-right, 0.0f});
    auto& label = labelObject.AddComponent<Engine::UI::Text>();
    label.SetFont(LabelFont());
    label.SetFontSize(element.fontSize);
    // A size of 40 with a scale of 0.5 may shrink to 20. The parser keeps the scale above 0 and at
    // most 1, so the minimum does not exceed the size.
    label.SetMinFontSize(element.fontSize * _layout.minFontScale);
    label.SetAlignment(Engine::UI::HorizontalAlignment::Center, Engine::UI::VerticalAlignment::Middle);
    label.SetColor(style.textColor);
    label.SetRaycastTarget(false);
    if (const DisplayEntry* display = DisplayOf(element); display == nullptr || display->drawsItself) {
        // A fixed label: its term's text now, again after each language change.
        label.SetText(LocalizedLabel::TextOf(element.text));
        // The label's own object is held, not the element, so the background and the control stay
        // active while the text waits for injection.
        Held(labelObject);
        Inject(labelObject, labelObject.AddComponent<LocalizedLabel>(element.text));
    }
    return label;
}

void ViewBuilder::KeepBeside(BuiltView& built, const ViewLayout::Element& element) {
    const auto self = built.elements.find(element.name);
    const auto other = built.elements.find(element.beside);
    // The label is found by the child name that AddLabel gives it, the element's name plus
    // "Label"; the two must change together.
    Engine::Transform* labelObject =
        other == built.elements.end() ? nullptr : other->second->Transform().Find(element.beside + "Label");
    auto* label =
        labelObject != nullptr ? labelObject->GameObject().GetComponent<Engine::UI::Text>() : nullptr;
    // Also reached when the neighbour exists but shows no text, as an icon button does.
    if (self == built.elements.end() || label == nullptr) {
        Engine::Log::WarningFormat(
            "View {0}: {1} has no label \"{2}\" to stay beside; it stays at its anchor", built.name,
            element.name, element.beside);
        return;
    }
    // The gap is a share of this element's height, not the neighbour's: 6 for an element 50 tall.
    self->second->AddComponent<IconBesideText>(label, self->second->GetComponent<Engine::UI::RectTransform>(),
                                               element.size.y * IconGap);
}

void ViewBuilder::AddDisplay(Engine::GameObject& object, Engine::UI::Text* label,
                             const ViewLayout::Element& element) {
    // Having no display is normal and passes silently; from here on a null entry means an unknown
    // name.
    if (element.display.empty())
        return;
    const DisplayEntry* display = DisplayOf(element);
    if (display == nullptr) {
        Engine::Log::WarningFormat("Element {0}: no display \"{1}\"", element.name, element.display);
        return;
    }
    // BuildElement makes a label for such displays, so this guards against its showsText rule and
    // this one drifting apart.
    if (!display->drawsItself && label == nullptr) {
        Engine::Log::WarningFormat("Element {0}: the display \"{1}\" needs a label", element.name,
                                   element.display);
        return;
    }
    // The site carries this builder as well; what a display queues with it waits for
    // InjectDisplays.
    display->build(DisplaySite{object, label, element, *this});
}

// A failure does not stop the loop: the other components are still injected. If a holder has two
// components and one fails, the holder stays inactive although the other has its streams.
// Injection must not queue anything on this same builder, as growing _pending would invalidate the
// loop.
void ViewBuilder::InjectDisplays(Di::Container& container) {
    std::vector<Engine::GameObject*> holders;
    std::vector<Engine::GameObject*> failed;
    for (Pending& pending : _pending) {
        // Keeps each holder once, in the order of first queueing, which is also the order of
        // activation.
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
    // Failed entries go too, so a later call serves only what was queued since and does not retry
    // them.
    _pending.clear();
}
