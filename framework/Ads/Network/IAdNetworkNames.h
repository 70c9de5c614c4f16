#pragma once

#include <string>

namespace Ads::Network {

// The names of the ad networks the mediation SDK picked, for analytics. Any of them may be
// empty (nothing loaded yet, or a mediation that does not tell).
class IAdNetworkNames {
public:
    virtual ~IAdNetworkNames() = default;

    virtual std::string BannerCurrentNetwork() const = 0;
    virtual std::string BannerExpectedNetwork() const = 0;
    virtual std::string InterstitialLastDisplayedNetwork() const = 0;
    virtual std::string InterstitialNextExpectedNetwork() const = 0;
    virtual std::string RewardedLastDisplayedNetwork() const = 0;
    virtual std::string RewardedNextExpectedNetwork() const = 0;
};

}  // namespace Ads::Network
