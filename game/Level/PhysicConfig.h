#pragma once

#include "engine/core/AnimationCurve.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine {
class Rigidbody;
}

// The authored values of the physics tuning; the defaults are those of a new asset. "Steps" are
// fixed physics steps of the level runtime; "nominal steps" are scaled by fixedPrecision.
struct PhysicConfigSettings {
    float fixedTime = 0.02f;                    // seconds, nominal length of one physics step
    float fixedPrecision = 1.0f;                // actual steps per nominal step
    float minForce = 0.0f;                      // impulse; a shorter drag launches nothing
    float maxForce = 0.0f;                      // impulse; a longer drag is clamped to it
    float dragScale = 0.0f;                     // impulse per reference-resolution unit of drag
    float maxVelocity = 0.0f;                   // world units per second, the limit of LimitVelocity
    float ballSize = 0.0f;                      // uniform scale of the ball
    float explosionForce = 0.0f;                // force of the explosion impulse on reached objects
    std::int32_t explosionLifetime = 0;         // steps an explosion sphere lives
    Engine::AnimationCurve explosionCurve;      // radius over normalised age 0..1
    std::int32_t touchedLifeTime = 0;           // nominal steps from a touch to the removal
    std::int32_t touchedEffectPrecede = 0;      // nominal steps the burst comes before the removal
    Engine::AnimationCurve playerDragOvertime;  // ball linear damping over scaled time since launch
    float playerDragOvertimeScale = 0.0f;       // curve time per step since launch, before / fixedPrecision
    // Ball angular damping (1/s) over the same scaled time; no keys leaves the body's own value.
    // Without it a rolling ball keeps spinning: its spin drives it on through the floor contact.
    Engine::AnimationCurve playerAngularDragOvertime;
    std::int32_t maxSimulationDuration = 0;  // steps after a launch after which the shot ends
    std::int32_t playerSolverIteration = 6;  // solver iterations of the ball's body at launch
};

// The physics tuning shared by the runtime, the ball, the launcher and the level objects: the
// authored values and what is derived from them, recomputed on every load or edit.
class PhysicConfig {
public:
    PhysicConfig() : PhysicConfig(PhysicConfigSettings{}) {}
    explicit PhysicConfig(const PhysicConfigSettings& settings);

    // An edit: replaces the authored values and derives the rest again.
    void Edit(const PhysicConfigSettings& settings);
    PhysicConfigSettings Settings() const;

    float SqrMinForce() const { return _sqrMinForce; }
    float SqrMaxForce() const { return _sqrMaxForce; }
    // Seconds of one actual step: fixedTime / fixedPrecision.
    float FixedTime() const { return _fixedTimeScaled; }
    // Steps from a touch to the removal (nominal steps × fixedPrecision, halves to even).
    int TouchedLifeTime() const { return _touchedLifeTimeScaled; }
    // Steps the burst comes before the removal (nominal steps × fixedPrecision, halves to even).
    int TouchedEffectPrecede() const { return _touchedEffectPrecedeScaled; }
    float PlayerDragOvertimeScale() const { return _playerDragOvertimeScaleScaled; }
    float ExplosionRangeMultiplier() const { return _explosionRangeMultiplierScaled; }

    int PlayerSolverIteration() const { return _playerSolverIteration; }
    float MaxForce() const { return _maxForce; }
    float DragScale() const { return _dragScale; }
    float ExplosionForce() const { return _explosionForce; }
    float ExplosionRadius() const { return _explosionRadius; }
    glm::vec3 BallScale() const { return glm::vec3(_ballSize); }

    float MaxVelocity() const { return _maxVelocity; }
    int ExplosionLifetime() const { return _explosionLifetime; }
    int MaxSimulationDuration() const { return _maxSimulationDuration; }

    // Caps the body's speed at maxVelocity, keeping its direction. True when it was faster
    // (strictly); a body at exactly the limit is left alone.
    bool LimitVelocity(Engine::Rigidbody& body) const;
    // The ball's linear damping for its step `physicFrame` since launch, from playerDragOvertime,
    // and its angular damping from playerAngularDragOvertime when that curve has keys.
    void UpdatePlayerFriction(Engine::Rigidbody& playerBody, int physicFrame) const;
    // True once a shot has run for maxSimulationDuration steps.
    bool MustStopPhysic(int physicFrame) const { return physicFrame >= _maxSimulationDuration; }
    // The radius of an explosion at its step `step` (counted from 1) into `radius`; false, with
    // radius 0, once the explosion has outlived explosionLifetime.
    bool UpdateExplosion(int step, float& radius) const;

private:
    void Derive();

    float _fixedTime;
    float _fixedPrecision;
    float _minForce;
    float _maxForce;
    float _dragScale;
    float _maxVelocity;
    float _ballSize;
    float _explosionForce;
    std::int32_t _explosionLifetime;
    Engine::AnimationCurve _explosionCurve;
    std::int32_t _touchedLifeTime;
    std::int32_t _touchedEffectPrecede;
    Engine::AnimationCurve _playerDragOvertime;
    float _playerDragOvertimeScale;
    Engine::AnimationCurve _playerAngularDragOvertime;
    std::int32_t _maxSimulationDuration;
    std::int32_t _playerSolverIteration;

    // Derived, in the order they are computed.
    float _sqrMinForce = 0.0f;
    float _sqrMaxForce = 0.0f;
    float _sqrMaxVelocity = 0.0f;
    float _explosionRangeMultiplier = 0.0f;
    float _explosionRadius = 0.0f;
    float _fixedTimeScaled = 0.0f;
    int _touchedLifeTimeScaled = 0;
    int _touchedEffectPrecedeScaled = 0;
    float _playerDragOvertimeScaleScaled = 0.0f;
    float _explosionRangeMultiplierScaled = 0.0f;
};
