#pragma once

#include "engine/core/AnimationCurve.h"

#include <glm/vec3.hpp>

#include <cstdint>

// One motion program of a moving piece: the authored values first, then the state the program
// keeps while it runs. Durations and delays are counted in physics steps.
struct MovingPartData {
    enum class Type : std::int32_t {
        Rotation = 0,  // the value is the local rotation, as Euler angles in degrees
        Position = 1,  // the value is the local position
    };

    enum class ObjectState : std::int32_t {
        InitialDelay = 0,
        InDelay = 1,
        In = 2,
        Wait = 3,
        Out = 4,
        OutDelay = 5,
        Run = 6,
    };

    std::int32_t initialDelay = 0;   // steps before the program starts
    bool isInOut = false;            // true: out to the target and back, forever; false: Run
    std::int32_t inDelay = 0;        // steps before each outward move
    std::int32_t timingIn = 0;       // steps of the outward move
    Engine::AnimationCurve inCurve;  // blend factor over normalised time 0..1
    std::int32_t middleDelay = 0;    // steps at the target
    std::int32_t timingOut = 0;      // steps of the return move
    Engine::AnimationCurve outCurve;
    std::int32_t outDelay = 0;     // steps after the return, before the next inDelay
    glm::vec3 initialValue{0.0f};  // value at blend 0
    glm::vec3 targetValue{0.0f};   // value at blend 1; in Run, the amount added every step
    Type type = Type::Rotation;

    ObjectState _objectState = ObjectState::InitialDelay;
    std::int32_t _currentTiming = 0;  // steps spent in the current state
};
