#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace Common::User {

// A request to pay for a hint.
class IUserWantsToUseHint : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace Common::User
