#pragma once

#include "rx/IObservable.h"

namespace Common::User {

// Whether a hint can be given right now (the level has something left to hint at).
class IHintAvailableStream : public virtual ::Rx::IObservable<bool> {};

}  // namespace Common::User
