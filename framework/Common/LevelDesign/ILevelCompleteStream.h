#pragma once

#include "framework/Common/LevelDesign/LevelStartData.h"
#include "rx/IObservable.h"

namespace Common::LevelDesign {

// The last platform of the level was won.
class ILevelCompleteStream : public virtual ::Rx::IObservable<LevelStartData> {};

}  // namespace Common::LevelDesign
