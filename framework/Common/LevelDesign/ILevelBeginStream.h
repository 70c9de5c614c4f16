#pragma once

#include "framework/Common/LevelDesign/LevelStartData.h"
#include "rx/IObservable.h"

namespace Common::LevelDesign {

// The player arrived on the game board for the level: one more try.
class ILevelBeginStream : public virtual ::Rx::IObservable<LevelStartData> {};

}  // namespace Common::LevelDesign
