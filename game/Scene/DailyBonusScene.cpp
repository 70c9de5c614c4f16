/*
 * Installs the daily bonus bindings and fills the popup that the view builder has already built.
 * Install walks the layout's elements of the popup group, finds the built object of each by name,
 * and adds the labels, pictures and behaviour that its name calls for. Each behaviour goes through
 * the same steps: the object is held, the behaviour added and set up, then injected. Elements with
 * other names are left as built.
 */
#include "game/Scene/DailyBonusScene.h"

#include "di/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/Common/UI/Widgets/IRaycastBlocker.h"
#include "framework/DailyBonus/DailyBonusBehaviours.h"
#include "framework/DailyBonus/DailyBonusInstaller.h"
#include "framework/DailyBonus/DailyBonusRewardedButton.h"
#include "framework/DailyBonus/DailyBonusVisualConfiguration.h"
#include "game/Scene/ViewBuilder.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

using DailyBonus::DailyBonusVisualConfiguration;

// The calendar's looks as authored; the default looks when the file is refused.
std::shared_ptr<DailyBonusVisualConfiguration> LoadVisual(const DailyBonusScene::Settings& settings) {
    // A refused file does not stop the scene: the error is logged and a default configuration
    // takes its place, so callers never get null.
    auto visual = DailyBonusVisualConfiguration::FromFile(settings.visualConfiguration, settings.icons.get());
    if (!visual) {
        Engine::Log::Error(visual.Error());
        return std::make_shared<DailyBonusVisualConfiguration>();
    }
    return std::make_shared<DailyBonusVisualConfiguration>(std::move(visual).Value());
}

// The step a calendar cell's name numbers ("DailyBonusStep3" is step 2); -1 for another name.
int StepOf(std::string_view name) {
    // Taking the prefix by substr is fine for shorter names, which simply compare unequal.
    const std::string_view prefix = DailyBonusScene::StepPrefix;
    if (name.substr(0, prefix.size()) != prefix)
        return -1;
    const std::string_view digits = name.substr(prefix.size());
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest of the name must be a number from 1 up. "DailyBonusStep12" gives 11, while
    // "DailyBonusStep", "DailyBonusStep0", "DailyBonusStep2b" and a number too large for an int
    // all give -1.
    if (error != std::errc() || end != digits.data() + digits.size() || number < 1)
        return -1;
    return number - 1;
}

// A label over the part of `parent` between the anchors, in the face of the views' labels.
Engine::UI::Text& AddText(Engine::GameObject& parent, const std::string& name, glm::vec2 anchorMin,
                          glm::vec2 anchorMax, float fontSize, const Engine::Color& color) {
    Engine::GameObject& object = Engine::UI::CreateUiElement(parent, name, {}, true);
    // The anchors are fractions of the parent's box, so the label follows the parent's size. Only
    // the font size is fixed.
    object.GetComponent<Engine::UI::RectTransform>()->SetAnchors(anchorMin, anchorMax);
    auto& text = object.AddComponent<Engine::UI::Text>();
    text.SetFont(ViewBuilder::LabelFont());
    text.SetFontSize(fontSize);
    text.SetAlignment(Engine::UI::HorizontalAlignment::Center, Engine::UI::VerticalAlignment::Middle);
    text.SetColor(color);
    // The label must not catch the taps meant for what lies under it.
    text.SetRaycastTarget(false);
    return text;
}

// One cell of the calendar: its number at the top, its picture, its amount below, and a check
// mark on a step already collected. The cell's background takes the step's colour.
void BuildCell(Engine::GameObject& cell, const ViewLayout::Element& element, const ViewLayout::Style& style,
               int step, const DailyBonusVisualConfiguration& visual,
               const DailyBonusScene::Settings& settings, ViewBuilder& builder) {
    // Held before its behaviour is added: it first enables once injected.
    builder.Held(cell);
    auto& behaviour = cell.AddComponent<DailyBonus::DailyBonusAmountBehavior>(step);
    behaviour.root = &cell;
    // The background is optional: a cell without an image just has nothing to colour.
    if (auto* background = cell.GetComponent<Engine::UI::Image>())
        behaviour.colorGraphics.push_back(background);
    // Fonts and pictures are sized from the authored height. A cell 200 high gets a number of font
    // size 32, an amount of 34, a picture 80 across and a check mark of 44.
    const float height = element.size.y;
    behaviour.index =
        &AddText(cell, element.name + "Index", {0.0f, 0.74f}, {1.0f, 0.98f}, height * 0.16f, style.textColor);
    behaviour.amount = &AddText(cell, element.name + "Amount", {0.0f, 0.03f}, {1.0f, 0.27f}, height * 0.17f,
                                style.textColor);

    // The picture is shown at its native size: a scale brings it to the cell's.
    Engine::GameObject& icon = Engine::UI::CreateUiElement(cell, element.name + "Icon");
    icon.GetComponent<Engine::UI::RectTransform>()->SetAnchors({0.5f, 0.52f}, {0.5f, 0.52f});
    if (auto sprite = visual.IconAt(step)) {
        // The longer side is fitted and both axes share one scale, so the picture keeps its
        // proportions. In a cell 200 high, a 100 by 50 sprite is scaled by 80 / 100 = 0.8 and
        // shows as 80 by 40. An empty sprite is left unscaled, as its side would be a division by
        // zero.
        const float side = std::max(sprite->rect.width, sprite->rect.height);
        if (side > 0.0f)
            icon.Transform().SetLocalScale(glm::vec3(height * 0.4f / side, height * 0.4f / side, 1.0f));
    }
    // Added even when the step has no sprite, so the behaviour's icon is set for every cell.
    behaviour.icon = &icon.AddComponent<Engine::UI::Image>();
    behaviour.icon->SetRaycastTarget(false);

    // The check mark is optional: without the atlas or its "check" sprite, nothing is added to
    // pastGraphics.
    if (settings.icons) {
        if (auto check = settings.icons->FindSprite("check")) {
            const float side = height * 0.22f;
            Engine::GameObject& mark =
                Engine::UI::CreateUiElement(cell, element.name + "Check", {side, side});
            auto* rect = mark.GetComponent<Engine::UI::RectTransform>();
            rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
            // Measured from the cell's top right corner, left and down. For a mark of 44 that is
            // 19.8 each way.
            rect->SetAnchoredPosition({-side * 0.45f, -side * 0.45f});
            auto& image = mark.AddComponent<Engine::UI::Image>();
            image.SetSprite(check);
            image.SetPreserveAspect(true);
            image.SetRaycastTarget(false);
            behaviour.pastGraphics.push_back(&image);
        }
    }
    // Comes last, once every field above is filled in, because injection is what lets the
    // behaviour enable.
    builder.Inject(cell, behaviour);
}

}  // namespace

void DailyBonusScene::Install(Di::Container& scene, ViewBuilder& builder, const BuiltView& popups,
                              const Settings& settings) {
    auto visual = LoadVisual(settings);
    DailyBonus::DailyBonusInstaller installer(visual);
    // Done before the popup is looked for, so the bonus's bindings exist even when the view lacks
    // the group and the function returns early. The cells built below share the same visual
    // configuration.
    scene.Install(installer);

    const ViewLayout::View* layout = builder.Layout().Find(popups.name);
    if (layout == nullptr || popups.groups.find(Group) == popups.groups.end()) {
        Engine::Log::WarningFormat("The {0} view has no {1} group: the daily bonus has no popup", popups.name,
                                   Group);
        return;
    }
    for (const ViewLayout::Element& element : layout->elements) {
        if (element.group != Group)
            continue;
        // The layout may list an element that the view did not build; it is skipped and the others
        // still get their content.
        auto found = popups.elements.find(element.name);
        if (found == popups.elements.end())
            continue;
        Engine::GameObject& object = *found->second;
        const ViewLayout::Style& style = builder.Layout().StyleOf(element.style);
        // Steps are tested first, and StepOf gives -1 for the fixed names, so these fall through
        // to the comparisons below.
        if (const int step = StepOf(element.name); step >= 0) {
            BuildCell(object, element, style, step, *visual, settings, builder);
        } else if (element.name == AmountElement) {
            auto& text = AddText(object, element.name + "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, element.fontSize,
                                 style.textColor);
            // The amount's behaviour takes the coin as an index into the atlas, which is why the
            // same atlas is set on the text below. Without an atlas the index is -1.
            const int currency = settings.icons ? settings.icons->IndexOf(CurrencyIcon) : -1;
            text.SetRichText(true);
            text.SetSpriteAsset(settings.icons);
            // The behaviour lives on the label, not on the layout's element, so it is the label's
            // object that is held and injected.
            builder.Held(text.GameObject());
            auto& amount =
                text.GameObject().AddComponent<DailyBonus::DailyBonusCurrentAmountBehavior>(1, currency);
            builder.Inject(text.GameObject(), amount);
        } else if (element.name == TimeLeftElement) {
            auto& text = AddText(object, element.name + "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, element.fontSize,
                                 style.textColor);
            builder.Held(text.GameObject());
            auto& countdown = text.GameObject().AddComponent<DailyBonus::DailyBonusTimingLeftBehaviour>();
            builder.Inject(text.GameObject(), countdown);
        } else if (element.name == DoubleElement) {
            // Here the behaviour sits on the element itself, so the built object is held. The
            // blocker is set before injection, so the button has it by the time it enables.
            builder.Held(object);
            auto& button = object.AddComponent<DailyBonus::DailyBonusRewardedButton>(
                DailyBonus::DailyBonusRewardedButton::DefaultSource, Common::UI::PreClickSettings{},
                element.name);
            button.SetRaycastBlocker(settings.raycastBlocker);
            builder.Inject(object, button);
        }
    }
}
