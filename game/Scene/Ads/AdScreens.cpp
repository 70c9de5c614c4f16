/*
 * Builds the three ad screens from the layout and hangs on each root the component that draws it
 * from one shared presentation. Elements are found by name and handed over as pointers, null where
 * the layout lacks them, so a gap costs a warning and not the screen. Two further helpers work in
 * two phases: Attach adds a component to existing elements and remembers it as not started, and
 * Start injects it once the container can resolve the advertising stream it needs. Start may
 * therefore be called before the ads are composed, and again later.
 */
#include "game/Scene/Ads/AdScreens.h"

#include "di/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/Advertising/BannerRectTransformTools.h"
#include "framework/Advertising/BannerStreams.h"
#include "framework/Advertising/IRewardedReadyStream.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "game/Scene/Ads/AdOverlays.h"
#include "game/Scene/Ads/RewardedAvailableBehaviour.h"

namespace {

// A missing name gives a warning and null, so callers must test the result or pass it on as an
// optional part.
Engine::GameObject* Element(const BuiltView& view, const char* name) {
    auto it = view.elements.find(name);
    if (it != view.elements.end())
        return it->second;
    Engine::Log::WarningFormat("The ad screen {0} has no element {1}", view.name, name);
    return nullptr;
}

// The text sits on a child named after the element: "AdCountdown" is searched for
// "AdCountdownLabel". Only a missing element is warned about; a missing child or one without a
// Text gives null silently.
Engine::UI::Text* LabelOf(const BuiltView& view, const char* name) {
    Engine::GameObject* element = Element(view, name);
    if (element == nullptr)
        return nullptr;
    Engine::Transform* label = element->Transform().Find(std::string(name) + "Label");
    return label != nullptr ? label->GameObject().GetComponent<Engine::UI::Text>() : nullptr;
}

Common::UI::AnimationPreClickButton* ButtonOf(const BuiltView& view, const char* name) {
    Engine::GameObject* element = Element(view, name);
    return element != nullptr ? element->GetComponent<Common::UI::AnimationPreClickButton>() : nullptr;
}

// A full-screen ad's canvas: over everything, and while it shows no tap goes through it.
AdOverlay::Parts OverlayParts(const BuiltView& view) {
    view.canvas->SetSortingOrder(AdScreens::OverlaySortingOrder);
    // The veil is searched under the root and not in the view's elements, so a screen without one
    // logs nothing.
    if (Engine::Transform* veil = view.root->Transform().Find("Veil"))
        if (auto* image = veil->GameObject().GetComponent<Engine::UI::Image>())
            image->SetRaycastTarget(true);
    AdOverlay::Parts parts;
    parts.canvas = view.canvas;
    parts.raycaster = view.root->GetComponent<Engine::UI::GraphicRaycaster>();
    return parts;
}

// The video's progress: a fill of the track's size and the fill colour of `style`, growing from
// the left.
Engine::UI::Image* ProgressFill(const BuiltView& view, const ViewLayout& layout) {
    Engine::GameObject* track = Element(view, "VideoProgress");
    if (track == nullptr)
        return nullptr;
    auto& fill =
        Engine::UI::CreateUiElement(*track, "VideoProgressFill", {}, true).AddComponent<Engine::UI::Image>();
    fill.SetColor(layout.StyleOf("videoProgressFill").color);
    // The fill amount is a share of the width, so the image must be of the filled type for it to
    // show: at 0.25 the left quarter is drawn. It starts at 0, an empty track.
    fill.SetImageType(Engine::UI::Image::Type::Filled);
    fill.SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(static_cast<int>(Engine::UI::Image::OriginHorizontal::Left));
    fill.SetFillAmount(0.0f);
    fill.SetRaycastTarget(false);
    return &fill;
}

// The strip spans the screen's width from its bottom edge; its badge and name are placed in it,
// their authored anchors read as shares of the strip.
Engine::UI::RectTransform* BannerStripRect(const BuiltView& view) {
    Engine::GameObject* strip = Element(view, "BannerStrip");
    if (strip == nullptr)
        return nullptr;
    auto* rect = strip->GetComponent<Engine::UI::RectTransform>();
    // The anchors stretch the strip from the left edge to the right one along the bottom, so a
    // size delta of 0 means full width but also no height yet. With the pivot at the bottom, a
    // height given later grows upwards from the screen's edge.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    // Passing false keeps each part's local placement when the parent changes; keeping the place
    // on screen would undo the reading of its anchors against the strip. The view's element map is
    // untouched, so the parts are still found by name afterwards.
    for (const char* part : {"BannerBadge", "BannerNetwork"})
        if (Engine::GameObject* child = Element(view, part))
            child->Transform().SetParent(&strip->Transform(), false);
    return rect;
}

// A screen the layout lacks is still built, and the later lookups of its elements then give null
// with a warning of their own.
BuiltView BuildView(ViewBuilder& builder, const char* name) {
    if (builder.Layout().Find(name) == nullptr)
        Engine::Log::WarningFormat("The layout has no ad screen {0}; it is drawn empty", name);
    BuiltView view = builder.Build(name);
    view.id = -1;
    return view;
}

}  // namespace

AdScreens AdScreens::Build(ViewBuilder& builder, std::shared_ptr<IAdPresentation> presentation) {
    AdScreens screens;
    BuiltView interstitial = BuildView(builder, InterstitialView);
    AdOverlay::Parts parts = OverlayParts(interstitial);
    parts.network = LabelOf(interstitial, "AdNetworkName");
    parts.countdown = LabelOf(interstitial, "AdCountdown");
    parts.close = ButtonOf(interstitial, "ButtonAdClose");
    screens.interstitial =
        &interstitial.root->AddComponent<AdOverlay>(AdScreenFormat::Interstitial, presentation, parts);

    BuiltView video = BuildView(builder, VideoView);
    // Assigning a fresh set of parts clears those of the interstitial; without it the video would
    // inherit the interstitial's countdown label.
    parts = OverlayParts(video);
    parts.network = LabelOf(video, "VideoNetworkName");
    parts.close = ButtonOf(video, "ButtonVideoClose");
    parts.progress = ProgressFill(video, builder.Layout());
    parts.forfeit = Element(video, "VideoForfeit");
    parts.reward = LabelOf(video, "VideoReward");
    screens.video = &video.root->AddComponent<AdOverlay>(AdScreenFormat::Rewarded, presentation, parts);

    BuiltView banner = BuildView(builder, BannerView);
    banner.canvas->SetSortingOrder(BannerSortingOrder);
    // With its raycaster off the banner's canvas takes no taps, so they reach the view underneath.
    if (auto* raycaster = banner.root->GetComponent<Engine::UI::GraphicRaycaster>())
        raycaster->SetEnabled(false);
    Engine::UI::RectTransform* strip = BannerStripRect(banner);
    screens.banner = &banner.root->AddComponent<BannerStrip>(presentation, banner.canvas, strip,
                                                             LabelOf(banner, "BannerNetwork"));
    screens.banner->Refresh();

    // The views are moved only now, because the steps above still read their elements. The overlay
    // and strip pointers refer to components on the scene's objects, not into these structs, so
    // the move leaves them valid.
    screens.views.push_back(std::move(interstitial));
    screens.views.push_back(std::move(video));
    screens.views.push_back(std::move(banner));
    return screens;
}

// The scaler is read once for the view and may be null. Names are not checked for repeats: one
// given twice gets two tools.
void BannerLifts::Attach(const BuiltView& view, const std::vector<std::string_view>& elements) {
    Engine::UI::CanvasScaler* scaler = view.canvas != nullptr ? view.canvas->Scaler() : nullptr;
    for (std::string_view name : elements) {
        auto it = view.elements.find(std::string(name));
        if (it == view.elements.end()) {
            Engine::Log::WarningFormat("The view {0} has no element {1} to keep above the banner", view.name,
                                       name);
            continue;
        }
        auto& tool = it->second->AddComponent<Ads::BannerAnchoredPositionAdd>();
        // The scaler is set before Start injects the stream, so the tool already has it when
        // heights begin to arrive.
        tool.SetCanvasScaler(scaler);
        _tools.push_back({&tool, false});
    }
}

// Without the stream nothing is marked as started, so a later call tries again. With two tools
// that both inject, the first successful call returns 2 and the next one 0.
int BannerLifts::Start(Di::Container& container) {
    if (!container.TryResolve<Ads::IBannerActuallPercentHeightStream>())
        return 0;
    int started = 0;
    for (Tool& tool : _tools) {
        if (tool.started)
            continue;
        // The flag records whether the injection worked: a failed tool is tried again on the next
        // call, a started one is never injected twice.
        tool.started = container.Inject(*tool.tool);
        started += tool.started ? 1 : 0;
    }
    return started;
}

// The views are searched in order and the first one whose element carries a button component wins.
// An element of that name without the component does not end the search: if the first view has
// only a plain "ButtonDouble" and the third a real button, the third is used.
void RewardedAvailability::Attach(const std::vector<BuiltView>& views,
                                  const std::vector<std::string_view>& buttons) {
    for (std::string_view name : buttons) {
        Common::UI::AnimationPreClickButton* button = nullptr;
        for (const BuiltView& view : views)
            if (auto it = view.elements.find(std::string(name));
                it != view.elements.end() && button == nullptr)
                button = it->second->GetComponent<Common::UI::AnimationPreClickButton>();
        if (button == nullptr) {
            Engine::Log::WarningFormat("No view has a rewarded button {0}", name);
            continue;
        }
        // The behaviour sits on the button's own object and keeps the default of switching
        // interactability, so an unready button stays visible.
        _behaviours.push_back(
            {&button->GameObject().AddComponent<RewardedAvailableBehaviour>(button), false});
    }
}

// The same scheme as BannerLifts::Start: no stream means no change and 0, and only behaviours not
// yet injected are counted.
int RewardedAvailability::Start(Di::Container& container) {
    if (!container.TryResolve<Ads::IRewardedReadyStream>())
        return 0;
    int started = 0;
    for (Behaviour& behaviour : _behaviours) {
        if (behaviour.started)
            continue;
        behaviour.started = container.Inject(*behaviour.behaviour);
        started += behaviour.started ? 1 : 0;
    }
    return started;
}
