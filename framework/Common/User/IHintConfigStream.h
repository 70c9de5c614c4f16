#pragma once

#include "framework/Common/User/HintConfig.h"
#include "rx/IObservable.h"

namespace Common::User {

// The current cost of a hint; needed wherever hints are enabled.
class IHintConfigStream : public virtual ::Rx::IObservable<HintConfig> {};

}  // namespace Common::User
