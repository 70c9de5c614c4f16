#pragma once

#include "framework/Common/LevelDesign/LevelStartData.h"
#include "rx/IObservable.h"

namespace Common::LevelDesign {

// The level about to be played, each time one is initialised.
class ILevelInitializedStream : public virtual ::Rx::IObservable<LevelStartData> {};

}  // namespace Common::LevelDesign
