#pragma once

#include "framework/Ads/AdParametersConfig.h"
#include "framework/Ads/RewardedAdSourceType.h"
#include "game/Scene/Ads/IAdPresentation.h"
#include "rx/CompositeDisposable.h"

#include <memory>
#include <optional>

namespace Ads {
class IAdParametersConfigStream;
class IWantToShowRewardedStream;
}  // namespace Ads
namespace Ads::Simulation {
class SimulatedAdNetwork;
}

// The ad screens over the simulated network: its show on screen, its banner while displayed, the
// names it tells (the network on screen is the last displayed one), and the answers of the
// screens' buttons. What a video pays is no business of the network: it is the latest request's
// amount (its own, or the configured bonus), followed from the requests and the parameters.
class NetworkAdPresentation final : public IAdPresentation {
public:
    explicit NetworkAdPresentation(std::shared_ptr<Ads::Simulation::SimulatedAdNetwork> network);
    ~NetworkAdPresentation() override;
    NetworkAdPresentation(const NetworkAdPresentation&) = delete;
    NetworkAdPresentation& operator=(const NetworkAdPresentation&) = delete;

    // Follows the video requests and the ad parameters for the reward a video shows; until it is
    // called, or before both have a value, videos tell no reward.
    void FollowRewards(Ads::IWantToShowRewardedStream& requests, Ads::IAdParametersConfigStream& parameters);

    std::optional<AdOnScreen> Pending() const override;
    bool Answer(AdScreenAnswer answer) override;
    int BannerHeightPixels() const override;
    std::string NetworkName(AdScreenFormat format) const override;

    // The credits a request pays when watched, with these parameters.
    static int RewardOf(const Ads::RewardedAdSourceType& request, const Ads::AdParametersConfig& parameters);

private:
    std::shared_ptr<Ads::Simulation::SimulatedAdNetwork> _network;
    std::optional<Ads::RewardedAdSourceType> _request;
    std::optional<Ads::AdParametersConfig> _parameters;
    Rx::CompositeDisposable _subscriptions;
};
