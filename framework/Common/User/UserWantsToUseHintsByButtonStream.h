/*
 * Gives the hint-button clicks a type of their own, so that other classes can ask for them by
 * interface instead of by id; Init unwraps the injected observable and makes it the stream's
 * source.
 */
#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "framework/Common/Rx/SimpleStream.h"
#include "framework/Common/User/IUserWantsToUseHintsByButtonStream.h"

namespace Common::User {

// The merged hint-button clicks that UserInstaller binds under "UserWantsToUseHintsByButton".
class UserWantsToUseHintsByButtonStream : public Common::Rx::SimpleStream<::Rx::Unit>,
                                          public IUserWantsToUseHintsByButtonStream {
public:
    using Common::Rx::SimpleStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(Di::Id<"UserWantsToUseHintsByButton", ::Rx::Observable<::Rx::Unit>> clicks) {
        SetObservable(*clicks);
    }
};

}  // namespace Common::User
