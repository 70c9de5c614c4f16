#pragma once

#include "framework/Common/User/CreditsRewardConfig.h"
#include "rx/IObservable.h"

namespace Common::User {

// The credit reward record of every remote configuration, unchanged ones included.
class ICreditsRewardConfigStream : public virtual ::Rx::IObservable<CreditsRewardConfig> {};

}  // namespace Common::User
