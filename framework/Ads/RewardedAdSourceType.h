#pragma once

#include <cstdint>
#include <string>

namespace Ads {

// One request for a rewarded video: which placement asks, and how its reward is decided.
struct RewardedAdSourceType {
    std::string source;                 // placement name: "Regular", "EndOfGameRetry"...
    bool simpleFlow = false;            // shown through the dedicated rewarded view
    bool shouldOverrideAmount = false;  // grant overrideAmount instead of the configured bonus
    std::int32_t overrideAmount = 0;    // credits

    friend bool operator==(const RewardedAdSourceType&, const RewardedAdSourceType&) = default;
};

}  // namespace Ads
