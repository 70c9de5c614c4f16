/*
 * Works out the two steps of a removal, burst first and removal later, from the current step and
 * the configured durations.
 */
#include "game/Runtime/DestroyInfo.h"

#include "game/Level/PhysicConfig.h"

DestroyInfo::DestroyInfo(::ObjectCollision* objectCollision, int now, const PhysicConfig& config,
                         bool immediate, int score)
    : DestroyInfo(objectCollision, now, config.TouchedLifeTime(), config.TouchedEffectPrecede(), immediate,
                  score) {}

DestroyInfo::DestroyInfo(::ObjectCollision* objectCollision, int now, int touchedLifeTime,
                         int touchedEffectPrecede, bool immediate, int score)
    : _objectCollision(objectCollision), _score(score) {
    // With now 100, lifetime 50 and precede 10, an immediate removal bursts at 100 and goes at
    // 110, while a delayed one bursts at 140 and goes at 150.
    if (immediate) {
        _destroyStep = now + touchedEffectPrecede;
        _poufEffectStep = now;
    } else {
        _destroyStep = now + touchedLifeTime;
        _poufEffectStep = now + touchedLifeTime - touchedEffectPrecede;
    }
}
