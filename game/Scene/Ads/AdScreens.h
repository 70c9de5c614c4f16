#pragma once

#include "game/Scene/Ads/IAdPresentation.h"
#include "game/Scene/ViewBuilder.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Ads {
class BannerAnchoredPositionAdd;
}
namespace Di {
class Container;
}

class AdOverlay;
class RewardedAvailableBehaviour;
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
    // The end screens' buttons that offer a video.
    static constexpr std::array<std::string_view, 2> RewardedButtons{"ButtonDouble", "ButtonContinue"};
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

// The elements that stay above the banner, each carrying the advertising's
// `Ads::BannerAnchoredPositionAdd`: raised by the banner's share of the screen's height times the
// canvas's reference height, back in place once the banner goes.
class BannerLifts {
public:
    // Gives each named element of `view` its tool; a name the view lacks is warned about.
    void Attach(const BuiltView& view, const std::vector<std::string_view>& elements);
    // Hands every tool not started yet the banner's height stream when `container` has one (the
    // ads are composed); without one they stay where authored. Returns the tools started.
    int Start(Di::Container& container);
    std::size_t Count() const { return _tools.size(); }

private:
    struct Tool {
        Ads::BannerAnchoredPositionAdd* tool = nullptr;
        bool started = false;
    };
    std::vector<Tool> _tools;
};

// The end screens' rewarded buttons, each with a RewardedAvailableBehaviour: interactable only
// while a video can be offered.
class RewardedAvailability {
public:
    // Gives each named button of the views its behaviour; a name no view has is warned about.
    void Attach(const std::vector<BuiltView>& views, const std::vector<std::string_view>& buttons);
    // Hands every behaviour not started yet the readiness stream when `container` has one (the
    // ads are composed); without one the buttons stay as they are. Returns the behaviours started.
    int Start(Di::Container& container);
    std::size_t Count() const { return _behaviours.size(); }

private:
    struct Behaviour {
        RewardedAvailableBehaviour* behaviour = nullptr;
        bool started = false;
    };
    std::vector<Behaviour> _behaviours;
};
