#pragma once

#include "game/Flow/LevelProgressData.h"
#include "rx/IObservable.h"

// The level progress: which platform is being played and how much of it is cleared. The level
// runtime reports through the two operations; displays subscribe.
class ILevelProgressStream : public virtual Rx::IObservable<LevelProgressData> {
public:
    // A platform was spawned; `current` is its index in the level.
    virtual void Start(int current) = 0;
    // Share of the current platform cleared, 0 to 1.
    virtual void Progress(float percent) = 0;
};
