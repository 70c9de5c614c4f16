#pragma once

#include "framework/Common/LevelDesign/LevelStartData.h"
#include "rx/IObservable.h"

namespace Common::LevelDesign {

// The balls of the level ran out.
class ILevelFailedStream : public virtual ::Rx::IObservable<LevelStartData> {};

}  // namespace Common::LevelDesign
