// The displays drawn in pictures or objects of their own rather than written into a label.
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/Flow/Screens/EndOfGameTimingBehaviours.h"
#include "game/Flow/Screens/LevelProgressBehaviour.h"
#include "game/Flow/Screens/ScoreAnimationBehaviour.h"
#include "game/Flow/Screens/ScoreDisplays.h"
#include "game/Scene/AimHint.h"
#include "game/Scene/DisplayRegistry.h"
#include "game/Scene/Displays/DisplayEntries.h"
#include "game/Scene/PlatformMarkerSlot.h"
#include "game/Scene/ViewBuilder.h"

#include <string>

namespace {

// A round picture of the panels atlas in the named style.
void SetRoundLook(const DisplaySite& site, Engine::UI::Image& image, const ViewLayout::Style& style) {
    image.SetColor(style.color);
    if (site.builder.Assets().panels)
        image.SetSprite(
            site.builder.Assets().panels->FindSprite(style.sprite.empty() ? "circle" : style.sprite));
}

// Each platform's place holds three looks stacked: the one being played (a ring, its core and the
// core's fill) at the bottom, covered by the done and the coming looks while the platform is in either state.
void BuildPlatformMarkers(const DisplaySite& site) {
    ViewBuilder& builder = site.builder;
    const float side = site.element.size.y;
    auto look = [&](Engine::GameObject& parent, const std::string& name, const char* styleName, float scale) {
        Engine::GameObject& part = Engine::UI::CreateUiElement(parent, name, {side * scale, side * scale});
        auto& image = part.AddComponent<Engine::UI::Image>();
        SetRoundLook(site, image, builder.Layout().StyleOf(styleName));
        image.SetRaycastTarget(false);
        return &part;
    };
    for (int i = 0; i < ViewBuilder::MaxPlatformMarkers; ++i) {
        Engine::GameObject& slot = builder.Held(
            Engine::UI::CreateUiElement(site.object, "Platform" + std::to_string(i), {side, side}));
        builder.Inject(slot, slot.AddComponent<PlatformMarkerSlot>(i, side * 1.7f));
        // A light ring around a dark core: the marker in play reads on the bright board and on
        // the dark veil of the end screens alike.
        Engine::GameObject* active = look(slot, "Active", "markerRing", 1.0f);
        Engine::GameObject* core = look(*active, "Core", "markerActive", 0.72f);
        Engine::GameObject* fill = look(*core, "Fill", "markerFill", 0.5f);
        builder.Inject(slot, active->AddComponent<LevelProgressBehaviour>(
                                 i, LevelProgressBehaviour::State::Active, &fill->Transform()));
        Engine::GameObject* done = look(slot, "Done", "markerDone", 1.0f);
        builder.Inject(slot,
                       done->AddComponent<LevelProgressBehaviour>(i, LevelProgressBehaviour::State::Done));
        Engine::GameObject* next = look(slot, "Next", "markerNext", 1.0f);
        builder.Inject(slot,
                       next->AddComponent<LevelProgressBehaviour>(i, LevelProgressBehaviour::State::Next));
    }
}

// A ring emptying with the time left, over the element's own background.
void BuildCountdownFill(const DisplaySite& site) {
    ViewBuilder& builder = site.builder;
    Engine::GameObject& fillObject =
        builder.Held(Engine::UI::CreateUiElement(site.object, site.element.name + "Fill", {}, true));
    auto& fill = fillObject.AddComponent<Engine::UI::Image>();
    SetRoundLook(site, fill, builder.Layout().StyleOf("countdownFill"));
    fill.SetImageType(Engine::UI::Image::Type::Filled);
    fill.SetFillMethod(Engine::UI::Image::FillMethod::Radial360);
    fill.SetFillOrigin(static_cast<int>(Engine::UI::Image::Origin360::Top));
    fill.SetRaycastTarget(false);
    builder.Inject(fillObject, fillObject.AddComponent<EndOfGameTimingImageFillBehaviour>(false));
}

// "+N" for each score change, copies of a hidden template that float up and fade.
void BuildScorePopups(const DisplaySite& site) {
    ViewBuilder& builder = site.builder;
    const ViewLayout::Element& element = site.element;
    const ViewLayout::Style& look = builder.Layout().StyleOf(element.style);
    Engine::GameObject& points =
        Engine::UI::CreateUiElement(site.object, element.name + "Template", element.size);
    points.SetActive(false);
    auto& text = points.AddComponent<Engine::UI::Text>();
    text.SetFont(ViewBuilder::LabelFont());
    text.SetFontSize(element.fontSize);
    text.SetAlignment(Engine::UI::HorizontalAlignment::Center, Engine::UI::VerticalAlignment::Middle);
    text.SetColor(look.textColor);
    text.SetRaycastTarget(false);
    if (auto rise = builder.Clip("PointsFloat")) {
        auto& animation = points.AddComponent<Engine::Animation>();
        animation.AddClip(rise);
        animation.SetPlayAutomatically(true);
    }
    builder.Held(site.object);
    builder.Inject(site.object,
                   site.object.AddComponent<ScoreAnimationBehaviour>(&points, &text, 0.8f, true));
}

void BuildAimHint(const DisplaySite& site) {
    auto& group = site.object.AddComponent<Engine::UI::CanvasGroup>();
    site.builder.Held(site.object);
    site.builder.Inject(site.object,
                        site.object.AddComponent<AimHint>(site.builder.Assets().launcher, &group));
}

void BuildBestScoreBadge(const DisplaySite& site) {
    site.builder.Held(site.object);
    site.builder.Inject(site.object, site.object.AddComponent<ArcadeBestScoreActivationBehaviour>());
}

}  // namespace

namespace Displays {

DisplayEntry PlatformMarkersDisplay() {
    return {"platformMarkers", true, BuildPlatformMarkers};
}
DisplayEntry CountdownFillDisplay() {
    return {"countdownFill", true, BuildCountdownFill};
}
DisplayEntry ScorePopupsDisplay() {
    return {"scorePopups", true, BuildScorePopups};
}
DisplayEntry AimHintDisplay() {
    return {"aimHint", true, BuildAimHint};
}
DisplayEntry BestScoreBadgeDisplay() {
    return {"bestScoreBadge", true, BuildBestScoreBadge};
}

}  // namespace Displays
