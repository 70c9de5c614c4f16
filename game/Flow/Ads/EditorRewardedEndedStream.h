#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "di/Optional.h"
#include "framework/Advertising/RewardedRequests.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Common/UI/IButton.h"

#include <memory>

namespace Ads {

// What stands in for the video on screen: shown while a simulated video "plays".
class IRewardedPlaceholder {
public:
    virtual ~IRewardedPlaceholder() = default;
    virtual void SetVisible(bool visible) = 0;
};

// Rewarded outcomes without an ad network: each request, after a random 0 to 44 frames, shows
// the placeholder; the yes button then yields the reward outcome, the no button the no-reward
// one (both count as shown), and either hides the placeholder. A newer request abandons an older
// one. Shared: one simulated video per request however many listen.
class EditorRewardedEndedStream : public Common::Rx::SharedStream<AdRewardData>, public IRewardedEndedStream {
public:
    static constexpr const char* RewardedYes = "RewardedYes";
    static constexpr const char* RewardedNo = "RewardedNo";
    static constexpr int MaxDelayFrames = 44;

    using Common::Rx::SharedStream<AdRewardData>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IWantToShowRewardedStream> wantToShow,
              Di::Id<"RewardedYes", Common::UI::IButton> rewardedYes,
              Di::Id<"RewardedNo", Common::UI::IButton> rewardedNo,
              Di::Optional<IRewardedPlaceholder> placeholder);
};

}  // namespace Ads
