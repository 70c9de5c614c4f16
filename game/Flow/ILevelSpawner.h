#pragma once

#include "game/Catalogue/LevelPools.h"

// What the level flow needs of the level runtime: load a level's platforms (empty entries are
// skipped) with its ball budget, spawning the first platform at once.
class ILevelSpawner {
public:
    virtual ~ILevelSpawner() = default;
    virtual void LoadLevels(int levelIndex, const PlatformArray& platforms, int nbBallsPerLevel) = 0;
};
