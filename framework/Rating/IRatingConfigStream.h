#pragma once

#include "framework/Rating/RatingConfig.h"
#include "rx/IObservable.h"

namespace Rating {

// The rating prompt record of every remote configuration, unchanged ones included.
class IRatingConfigStream : public virtual ::Rx::IObservable<RatingConfig> {};

}  // namespace Rating
