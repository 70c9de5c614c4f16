#pragma once

#include "rx/IObservable.h"

namespace Common::User {

// Whether the sound is on: the stored setting, then every change of it.
class IUserUseSoundStream : public virtual ::Rx::IObservable<bool> {};

}  // namespace Common::User
