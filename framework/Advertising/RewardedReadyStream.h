#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "engine/core/WallClock.h"
#include "framework/Ads/IAdParametersConfigStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedErrorStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedFetchErrorStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedFetchedStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedShownStream.h"
#include "framework/Advertising/IRewardedReadyStream.h"
#include "framework/Common/Rx/RepeatableStream.h"

#include <memory>

namespace Ads {

// A video is available from its fetched event until a fetch error, a show error or its show.
// Availability is judged again at start, every minute and on each resume from pause, so that
// the cool-down of credited videos can end while nothing else happens; repeated values are
// suppressed.
class RewardedReadyStream : public Common::Rx::RepeatableStream<bool>, public IRewardedReadyStream {
public:
    static constexpr double RecheckPeriodSeconds = 60.0;  ///< s of unscaled time

    using Common::Rx::RepeatableStream<bool>::Subscribe;

    // One value each time the application resumes from pause.
    static ::Rx::Observable<::Rx::Unit> OnResume();

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Network::IAdNetworkRewardedFetchedStream> fetched,
              std::shared_ptr<Network::IAdNetworkRewardedFetchErrorStream> fetchError,
              std::shared_ptr<Network::IAdNetworkRewardedErrorStream> error,
              std::shared_ptr<Network::IAdNetworkRewardedShownStream> shown,
              std::shared_ptr<IAdParametersConfigStream> adParametersConfigStream,
              Di::Optional<Engine::IWallClock> wallClock);
};

}  // namespace Ads
