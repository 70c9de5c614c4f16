#pragma once

#include "rx/IObservable.h"

namespace Common::User {

// The outcome of each hint request: true when the hint was paid.
class IUserUsedHints : public virtual ::Rx::IObservable<bool> {};

}  // namespace Common::User
