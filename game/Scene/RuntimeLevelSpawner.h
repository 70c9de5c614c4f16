#pragma once

#include "game/Flow/ILevelSpawner.h"

class PhysicsSpawner;

// The level flow's loads, served by the scene's level runtime (which the scene owns and which
// outlives the container that holds this).
class RuntimeLevelSpawner : public ILevelSpawner {
public:
    explicit RuntimeLevelSpawner(PhysicsSpawner& spawner) : _spawner(&spawner) {}

    void LoadLevels(int levelIndex, const PlatformArray& platforms, int nbBallsPerLevel) override;

private:
    PhysicsSpawner* _spawner;
};
