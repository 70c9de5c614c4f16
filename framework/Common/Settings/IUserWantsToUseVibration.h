#pragma once

#include "engine/platform/IHaptics.h"
#include "rx/IObservable.h"

namespace Common::User {

// Requests for haptic feedback, played when the user's setting allows it.
class IUserWantsToUseVibration : public virtual ::Rx::IObservable<Engine::HapticFeedback> {};

}  // namespace Common::User
