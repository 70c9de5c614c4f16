/*
 * Joins both sides of the no-ads state in one object: StopAdsBought pushes a unit into a subject,
 * which Init has wired to appear as true on the bool stream.
 */
#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/RepeatableStream.h"
#include "framework/Common/Settings/IUserHasStopAdsStream.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "rx/Subject.h"

#include <memory>

namespace Common::User {

class UserHasStopAdsStream : public Common::Rx::RepeatableStream<bool>,
                             public IUserHasStopAdsStream,
                             public IUserBoughtStopAdsWrapper {
public:
    using Common::Rx::RepeatableStream<bool>::Subscribe;
    void StopAdsBought() override { userBuyStopAdSubject.OnNext(::Rx::Unit{}); }

private:
    friend class Di::Access;
    // Has to run before the stream is used, as it sets the observable that the base class serves.
    void Init(std::shared_ptr<IUserLoggedStream> userLoggedStream);

    const ::Rx::Subject<::Rx::Unit> userBuyStopAdSubject;
};

}  // namespace Common::User
