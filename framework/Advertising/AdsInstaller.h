#pragma once

#include "di/Access.h"
#include "di/FixedString.h"
#include "di/Installer.h"
#include "framework/Ads/Network/IAdNetwork.h"
#include "framework/Common/Anim/AnimationData.h"
#include "framework/Common/Config/ApplicationConfig.h"
#include "framework/Common/UI/IButton.h"

#include <functional>
#include <memory>

namespace ViewManager {
class ViewBehaviour;
class ViewManager;
}  // namespace ViewManager

namespace Ads {

// What is authored on the scene's advertising. The scene owns every object pointed at.
struct AdsInstallerSettings {
    bool useDirectBannerStream = true;  // bind this module's banner enabled / can-be-shown streams
    ::ViewManager::ViewBehaviour* rewardedView = nullptr;
    ::ViewManager::ViewManager* viewManager = nullptr;
    bool useDefaultRewardedViewController = false;  // bind the rewarded view's won/cancel flow
    Common::AnimationData rewardedWonAnimaton{};
    Common::AnimationData rewardedCancelAnimaton{};
    std::shared_ptr<Common::UI::IButton> rewardedWonButton{};
    std::shared_ptr<Common::UI::IButton> rewardedCancelButton{};
    std::shared_ptr<Common::UI::IButton> rewardedForceQuitButton{};
    bool backOnGainRewarded = false;    // after a reward, go back to the view left for the rewarded one
    bool backOnCancelRewarded = false;  // same after no reward
    int viewOnGainRewarded = 0;         // otherwise the view shown after a reward
    int viewOnCancelRewarded = 0;       // and after no reward
    // Installs the ad network's reactive layer (its event streams and request controllers). The
    // composition passes it, so this module needs only the layer's contracts.
    std::function<void(Di::Container&)> installAdNetworkRx{};
    // False: the composition binds the rewarded outcomes itself (a simulated video of its own).
    bool bindRewardedEnded = true;
};

// Sets up the ad network (keys, consent, interstitials), installs its reactive layer, then binds
// every advertising component: interstitial pacing, rewarded videos, the banner.
class AdsInstaller : public Di::Installer {
public:
    static constexpr Di::FixedString RewardedView{"RewardedView"};
    static constexpr Di::FixedString RewardedWonKey{"RewardedWon"};
    static constexpr Di::FixedString RewardedCancelKey{"RewardedCancel"};
    static constexpr Di::FixedString RewardedQuitKey{"RewardedQuit"};

    explicit AdsInstaller(AdsInstallerSettings settings) : _settings(std::move(settings)) {}

    void InstallBindings(Di::Container& container) override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::ApplicationConfig> applicationConfig,
              std::shared_ptr<Network::IAdNetwork> adNetwork) {
        _applicationConfig = std::move(applicationConfig);
        _adNetwork = std::move(adNetwork);
    }

    void BindRewardedViewFlow(Di::Container& container);

    AdsInstallerSettings _settings;
    std::shared_ptr<Common::ApplicationConfig> _applicationConfig;
    std::shared_ptr<Network::IAdNetwork> _adNetwork;
};

}  // namespace Ads
