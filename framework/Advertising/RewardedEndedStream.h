#pragma once

#include "di/Access.h"
#include "framework/Ads/Contracts/IWantToShowRewardedStream.h"
#include "framework/Ads/IAdParametersConfigStream.h"
#include "framework/Ads/IRewardedEndedStream.h"
#include "framework/Ads/Network/IAdNetwork.h"
#include "framework/Ads/Network/IAdNetworkRewardedCompletedStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedErrorStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedHiddenStream.h"
#include "framework/Common/Rx/SharedStream.h"

#include <memory>

namespace Ads {

// Serves every rewarded-video request with exactly one outcome. The latest request with the
// latest advertising parameters makes an attempt (new parameters during a pending request make a
// second one): with a video ready it is shown and the first of completed (reward), error, or
// hidden one unscaled second later (no reward) ends it, the delay letting a completion reported
// just after the close win; without one, the not-shown outcome follows one frame later.
class RewardedEndedStream : public Common::Rx::SharedStream<AdRewardData>, public IRewardedEndedStream {
public:
    // How long a close waits for a late completion, s of unscaled time.
    static constexpr double HiddenGraceSeconds = 1.0;

    using Common::Rx::SharedStream<AdRewardData>::Subscribe;

    // The credits a request grants when watched: its own amount, or the configured bonus.
    static std::int32_t AmountOf(const RewardedAdSourceType& request, const RewardedConfig& config) {
        return request.shouldOverrideAmount ? request.overrideAmount : config.bonus;
    }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Network::IAdNetworkRewardedCompletedStream> completed,
              std::shared_ptr<Network::IAdNetworkRewardedErrorStream> error,
              std::shared_ptr<Network::IAdNetworkRewardedHiddenStream> hidden,
              std::shared_ptr<IWantToShowRewardedStream> wantToShow,
              std::shared_ptr<IAdParametersConfigStream> adParametersConfigStream,
              std::shared_ptr<Network::IAdNetwork> adNetwork);
};

}  // namespace Ads
