/*
 * Forwards the level flow's load requests unchanged to the scene's PhysicsSpawner.
 */
#include "game/Scene/RuntimeLevelSpawner.h"

#include "game/Runtime/PhysicsSpawner.h"

void RuntimeLevelSpawner::LoadLevels(int levelIndex, const PlatformArray& platforms, int nbBallsPerLevel) {
    _spawner->LoadLevels(levelIndex, platforms, nbBallsPerLevel);
}
