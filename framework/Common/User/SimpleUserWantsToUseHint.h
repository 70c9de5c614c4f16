#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Common/User/IUserWantsToUseHint.h"
#include "framework/Common/User/IUserWantsToUseHintsByButtonStream.h"

#include <memory>

namespace Common::User {

// Hint requests are the hint-button clicks, shared between their listeners.
class SimpleUserWantsToUseHint : public Common::Rx::SharedStream<::Rx::Unit>, public IUserWantsToUseHint {
public:
    using Common::Rx::SharedStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IUserWantsToUseHintsByButtonStream> byButton) { SetObservable(byButton); }
};

}  // namespace Common::User
