#pragma once

#include "game/Scene/Ads/IAdPresentation.h"
#include "game/Scene/ViewBuilder.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

class AdOverlay;
class BannerStrip;

// The screens of the ads that are no views of the view manager: they are drawn over whatever view
// shows, without a view change (the interstitial and the video above everything, the banner strip
// above the views and below them), each authored in the layout under its own view name.
struct AdScreens {
    static constexpr const char* InterstitialView = "Interstitial";
    static constexpr const char* VideoView = "RewardedVideo";
    static constexpr const char* BannerView = "Banner";
    // Canvas orders: the banner over every view, the full-screen ads over the banner too.
    static constexpr int BannerSortingOrder = 15;
    static constexpr int OverlaySortingOrder = 30;
    // The board's elements that stay above the banner.
    static constexpr std::array<std::string_view, 2> BoardElementsAboveBanner{"BallCounter", "Hint"};

    std::vector<BuiltView> views;  // as built, in the order above (id -1: no view of the manager)
    AdOverlay* interstitial = nullptr;
    AdOverlay* video = nullptr;
    BannerStrip* banner = nullptr;

    // Builds the three screens with `builder` (their labels are localised once the builder's
    // displays are injected) and binds them to `presentation`. A screen the layout lacks is
    // built empty, with a warning: the game still runs.
    static AdScreens Build(ViewBuilder& builder, std::shared_ptr<IAdPresentation> presentation);
};

// Gives each of the named elements of `view` a BannerLift, so that it stays above the banner;
// `referenceHeight` is the layout's. A name the view lacks is warned about and skipped.
void LiftAboveBanner(const BuiltView& view, const std::vector<std::string_view>& elements,
                     const std::shared_ptr<IAdPresentation>& presentation, float referenceHeight);
