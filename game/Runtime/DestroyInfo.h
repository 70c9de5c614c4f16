#pragma once

class ObjectCollision;
class PhysicConfig;

// The pending removal of one touched level object: when its burst shows and its points count,
// when it goes, and how much it is worth. The burst always comes TouchedEffectPrecede steps
// before the removal.
class DestroyInfo {
public:
    DestroyInfo() = default;
    // `now` is the runtime's step counter. An immediate removal (an object that left the play area)
    // bursts now; otherwise the object lives TouchedLifeTime steps.
    DestroyInfo(::ObjectCollision* objectCollision, int now, const PhysicConfig& config, bool immediate,
                int score);
    DestroyInfo(::ObjectCollision* objectCollision, int now, int touchedLifeTime, int touchedEffectPrecede,
                bool immediate, int score);

    // The touched object's reporter.
    ::ObjectCollision* ObjectCollision() const { return _objectCollision; }
    // Step at or after which the object is removed.
    int DestroyStep() const { return _destroyStep; }
    // Step at which the burst shows and the score counts.
    int PoufEffectStep() const { return _poufEffectStep; }
    // 2 touched by the ball, 1 by an object or an explosion, 0 fallen off the play area.
    int Score() const { return _score; }

    bool operator==(const DestroyInfo&) const = default;

private:
    ::ObjectCollision* _objectCollision = nullptr;
    int _destroyStep = 0;
    int _poufEffectStep = 0;
    int _score = 0;
};
