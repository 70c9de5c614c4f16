/*
 * Translates the simulated network's state into what the ad screens draw, and the screens' answers
 * back into the network's own terms. State is read from the network at each call; only the latest
 * reward request and ad parameters are kept here, written by subscriptions and combined when a
 * pending video is asked for. Without a network the queries report nothing on screen.
 */
#include "game/Scene/Ads/NetworkAdPresentation.h"

#include "framework/AdNetwork/Simulation/SimulatedAdNetwork.h"
#include "framework/Ads/Contracts/IWantToShowRewardedStream.h"
#include "framework/Ads/IAdParametersConfigStream.h"

NetworkAdPresentation::NetworkAdPresentation(std::shared_ptr<Ads::Simulation::SimulatedAdNetwork> network)
    : _network(std::move(network)) {}

// The callbacks write through `this`, so they are ended before the members they write to are
// destroyed.
NetworkAdPresentation::~NetworkAdPresentation() {
    _subscriptions.Dispose();
}

// Each callback overwrites the last value, so a video on screen is priced by the newest request. A
// second call would add subscriptions beside the first ones, not replace them.
void NetworkAdPresentation::FollowRewards(Ads::IWantToShowRewardedStream& requests,
                                          Ads::IAdParametersConfigStream& parameters) {
    _subscriptions.Add(
        requests.Subscribe([this](const Ads::RewardedAdSourceType& request) { _request = request; }));
    _subscriptions.Add(
        parameters.Subscribe([this](const Ads::AdParametersConfig& config) { _parameters = config; }));
}

// The flag decides, not the amount: with the override set and an amount of 0 the result is 0, even
// if the configured bonus is 50.
int NetworkAdPresentation::RewardOf(const Ads::RewardedAdSourceType& request,
                                    const Ads::AdParametersConfig& parameters) {
    return request.shouldOverrideAmount ? request.overrideAmount : parameters.rewardedConfig.bonus;
}

std::optional<AdOnScreen> NetworkAdPresentation::Pending() const {
    const std::optional<Ads::Simulation::PendingShow> show = _network ? _network->Pending() : std::nullopt;
    // A pending banner is no full-screen ad; let through, it would be taken for an interstitial by
    // the mapping below.
    if (!show || show->format == Ads::Simulation::AdFormat::Banner)
        return std::nullopt;
    AdOnScreen ad;
    ad.format = show->format == Ads::Simulation::AdFormat::Rewarded ? AdScreenFormat::Rewarded
                                                                    : AdScreenFormat::Interstitial;
    ad.elapsed = show->elapsed;
    ad.length = show->length;
    // Both values must have arrived; otherwise the reward stays 0, which the screens read as none
    // to tell.
    if (ad.format == AdScreenFormat::Rewarded && _request && _parameters)
        ad.reward = RewardOf(*_request, *_parameters);
    return ad;
}

bool NetworkAdPresentation::Answer(AdScreenAnswer answer) {
    if (!_network)
        return false;
    return _network->Answer(answer == AdScreenAnswer::Complete ? Ads::Simulation::AdAnswer::Complete
                                                               : Ads::Simulation::AdAnswer::Close);
}

// The height counts only while the banner is visible, so a hidden banner takes no room.
int NetworkAdPresentation::BannerHeightPixels() const {
    return _network && _network->BannerVisible() ? _network->BannerHeight() : 0;
}

std::string NetworkAdPresentation::NetworkName(AdScreenFormat format) const {
    if (!_network)
        return {};
    switch (format) {
        case AdScreenFormat::Banner:
            return _network->BannerCurrentNetwork();
        case AdScreenFormat::Interstitial:
            return _network->InterstitialLastDisplayedNetwork();
        case AdScreenFormat::Rewarded:
            return _network->RewardedLastDisplayedNetwork();
    }
    // Reached only by a value outside the enum, since each named format returns above.
    return {};
}
