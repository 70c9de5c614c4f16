#pragma once

#include "framework/Ads/RewardedAdSourceType.h"

#include <cstdint>

namespace Ads {

// The outcome of one rewarded-video request.
struct AdRewardData {
    bool hasReward = false;  // watched to the end
    bool isError = false;    // the ad network reported an error
    bool wasShown = false;   // a show was attempted
    RewardedAdSourceType source;
    std::int32_t amount = 0;  // credits to grant; 0 unless hasReward

    friend bool operator==(const AdRewardData&, const AdRewardData&) = default;
};

}  // namespace Ads
