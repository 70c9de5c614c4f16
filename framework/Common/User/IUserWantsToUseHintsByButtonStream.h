#pragma once

#include "rx/IObservable.h"
#include "rx/Unit.h"

namespace Common::User {

// A click on one of the scene's hint buttons.
class IUserWantsToUseHintsByButtonStream : public virtual ::Rx::IObservable<::Rx::Unit> {};

}  // namespace Common::User
