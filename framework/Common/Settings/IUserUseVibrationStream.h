#pragma once

#include "rx/IObservable.h"

namespace Common::User {

// Whether vibration is enabled: the stored setting, then every change of it.
class IUserUseVibrationStream : public virtual ::Rx::IObservable<bool> {};

}  // namespace Common::User
