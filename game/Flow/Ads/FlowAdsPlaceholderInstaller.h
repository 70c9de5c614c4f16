#pragma once

#include "di/Installer.h"

namespace Ads {

// Rewarded and interstitial requests as plain subjects, and rewarded outcomes simulated with the
// scene's yes and no buttons ("RewardedYes", "RewardedNo"), for scenes without an ad network.
class FlowAdsPlaceholderInstaller : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Ads
