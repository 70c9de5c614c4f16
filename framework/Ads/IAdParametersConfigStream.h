#pragma once

#include "framework/Ads/AdParametersConfig.h"
#include "rx/IObservable.h"

namespace Ads {

// The advertising record of every remote configuration, unchanged ones included.
class IAdParametersConfigStream : public virtual ::Rx::IObservable<AdParametersConfig> {};

}  // namespace Ads
