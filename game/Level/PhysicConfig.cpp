/*
 * Keeps the authored physics values next to the figures computed from them, so that per-step code
 * reads ready results. Construction and later edits take one path: the authored values are copied,
 * then the derived ones are computed from the members. The per-step methods are const: they read
 * the stored values and the step count they are given, and write only to the body or the radius
 * passed in.
 */
#include "game/Level/PhysicConfig.h"

#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace {

// Nearest integer, halves to the even neighbour (the default floating-point rounding), clamped to
// the int range so that an extreme product never overflows the conversion.
int RoundHalfToEven(float value) {
    // NaN fails both range comparisons below, and converting it to int is undefined, so it is
    // caught first.
    if (std::isnan(value))
        return 0;
    const float rounded = std::nearbyint(value);
    // As a float the int maximum becomes 2147483648, one past the largest int, so the test needs
    // >= to catch that value too.
    if (rounded >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

}  // namespace

PhysicConfig::PhysicConfig(const PhysicConfigSettings& settings) {
    Edit(settings);
}

void PhysicConfig::Edit(const PhysicConfigSettings& settings) {
    _fixedTime = settings.fixedTime;
    _fixedPrecision = settings.fixedPrecision;
    _minForce = settings.minForce;
    _maxForce = settings.maxForce;
    _dragScale = settings.dragScale;
    _maxVelocity = settings.maxVelocity;
    _ballSize = settings.ballSize;
    _explosionForce = settings.explosionForce;
    _explosionLifetime = settings.explosionLifetime;
    _explosionCurve = settings.explosionCurve;
    _touchedLifeTime = settings.touchedLifeTime;
    _touchedEffectPrecede = settings.touchedEffectPrecede;
    _playerDragOvertime = settings.playerDragOvertime;
    _playerDragOvertimeScale = settings.playerDragOvertimeScale;
    _playerAngularDragOvertime = settings.playerAngularDragOvertime;
    _maxSimulationDuration = settings.maxSimulationDuration;
    _playerSolverIteration = settings.playerSolverIteration;
    Derive();
}

// Returns authored values only, so one value can be changed by editing this copy and passing it to
// Edit. A new setting must be added both here and in Edit, or that round trip loses it.
PhysicConfigSettings PhysicConfig::Settings() const {
    PhysicConfigSettings settings;
    settings.fixedTime = _fixedTime;
    settings.fixedPrecision = _fixedPrecision;
    settings.minForce = _minForce;
    settings.maxForce = _maxForce;
    settings.dragScale = _dragScale;
    settings.maxVelocity = _maxVelocity;
    settings.ballSize = _ballSize;
    settings.explosionForce = _explosionForce;
    settings.explosionLifetime = _explosionLifetime;
    settings.explosionCurve = _explosionCurve;
    settings.touchedLifeTime = _touchedLifeTime;
    settings.touchedEffectPrecede = _touchedEffectPrecede;
    settings.playerDragOvertime = _playerDragOvertime;
    settings.playerDragOvertimeScale = _playerDragOvertimeScale;
    settings.playerAngularDragOvertime = _playerAngularDragOvertime;
    settings.maxSimulationDuration = _maxSimulationDuration;
    settings.playerSolverIteration = _playerSolverIteration;
    return settings;
}

// Reads members, so it must run after they are all assigned. fixedPrecision must not be 0, as it
// divides three of the results.
void PhysicConfig::Derive() {
    _sqrMinForce = _minForce * _minForce;
    _sqrMaxForce = _maxForce * _maxForce;
    _sqrMaxVelocity = _maxVelocity * _maxVelocity;
    // A lifetime of zero or less has no meaningful rate; 0 keeps every evaluation finite (and such
    // an explosion is over at its first step anyway).
    _explosionRangeMultiplier = _explosionLifetime > 0 ? 1.0f / static_cast<float>(_explosionLifetime) : 0.0f;
    _explosionRadius = _explosionCurve.Evaluate(1.0f);
    _fixedTimeScaled = _fixedTime / _fixedPrecision;
    // With 25 nominal steps and a precision of 0.5, 12.5 becomes 12.
    _touchedLifeTimeScaled = RoundHalfToEven(static_cast<float>(_touchedLifeTime) * _fixedPrecision);
    _touchedEffectPrecedeScaled =
        RoundHalfToEven(static_cast<float>(_touchedEffectPrecede) * _fixedPrecision);
    _playerDragOvertimeScaleScaled = _playerDragOvertimeScale / _fixedPrecision;
    _explosionRangeMultiplierScaled = _explosionRangeMultiplier / _fixedPrecision;
}

bool PhysicConfig::LimitVelocity(Engine::Rigidbody& body) const {
    const glm::vec3 velocity = body.Velocity();
    // Comparing squares avoids a square root for bodies under the limit. A body at rest stops here
    // too, so normalize never receives a zero vector.
    if (!(glm::dot(velocity, velocity) > _sqrMaxVelocity))
        return false;
    body.SetVelocity(glm::normalize(velocity) * _maxVelocity);
    return true;
}

void PhysicConfig::UpdatePlayerFriction(Engine::Rigidbody& playerBody, int physicFrame) const {
    const float time = _playerDragOvertimeScaleScaled * static_cast<float>(physicFrame);
    playerBody.SetDrag(_playerDragOvertime.Evaluate(time));
    if (!_playerAngularDragOvertime.Empty())
        playerBody.SetAngularDrag(_playerAngularDragOvertime.Evaluate(time));
}

bool PhysicConfig::UpdateExplosion(int step, float& radius) const {
    if (step > _explosionLifetime) {
        radius = 0.0f;
        return false;
    }
    // With a lifetime of 50 and a precision of 1, step 25 reads the curve at 0.5 and step 50, the
    // last live one, at 1.
    radius = _explosionCurve.Evaluate(_explosionRangeMultiplierScaled * static_cast<float>(step));
    return true;
}
