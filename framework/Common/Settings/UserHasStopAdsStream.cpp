/*
 * Reports whether ads are off as one bool stream: the flag of each logged user, merged with a true
 * for every purchase.
 */
#include "framework/Common/Settings/UserHasStopAdsStream.h"

namespace Common::User {

void UserHasStopAdsStream::Init(std::shared_ptr<IUserLoggedStream> userLoggedStream) {
    auto logged = ::Rx::AsObservable(userLoggedStream).Select([](const std::shared_ptr<User>& user) {
        return user->HasStopAds();
    });
    auto bought = userBuyStopAdSubject.AsObservable().Select([](const ::Rx::Unit&) { return true; });
    // StartWith gives listeners a false before any login or purchase has been reported.
    SetObservable(logged.Merge(bought).StartWith(false));
}

}  // namespace Common::User
