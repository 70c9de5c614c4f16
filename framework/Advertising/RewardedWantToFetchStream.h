#pragma once

#include "di/Access.h"
#include "framework/Ads/Contracts/IWantToFetchRewardedStream.h"
#include "framework/Ads/IRewardedEndedStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedErrorStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedFetchErrorStream.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "rx/Subject.h"

#include <memory>

namespace Ads {

// Keeps a rewarded video loaded: a fetch once the user is logged, one a second after each
// outcome that is not an error, one three seconds after each fetch or show error (a network
// without fill is asked again every three seconds), and one for each value pushed in.
class RewardedWantToFetchStream : public Common::Rx::SharedStream<::Rx::Unit>,
                                  public IWantToFetchRewardedStream,
                                  public ::Rx::IObserver<::Rx::Unit> {
public:
    static constexpr double AfterOutcomeSeconds = 1.0;  ///< s of unscaled time
    static constexpr double AfterErrorSeconds = 3.0;    ///< s of unscaled time

    using Common::Rx::SharedStream<::Rx::Unit>::Subscribe;

    void OnNext(const ::Rx::Unit& value) override { _requests.OnNext(value); }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IRewardedEndedStream> rewardedEndedStream,
              std::shared_ptr<Network::IAdNetworkRewardedFetchErrorStream> fetchError,
              std::shared_ptr<Network::IAdNetworkRewardedErrorStream> error,
              std::shared_ptr<Common::User::IUserLoggedStream> userLoggedStream);

    const ::Rx::Subject<::Rx::Unit> _requests;
};

}  // namespace Ads
