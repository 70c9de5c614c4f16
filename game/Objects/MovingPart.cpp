/*
 * Runs a list of motion programs on one transform, each a small state machine that counts physics
 * steps. An in-out program goes through optional delays, a move to the target, a wait and a move
 * back, then repeats; the other kind adds a fixed amount at each step for good. Init sets the
 * starting state and pose, and Simulate then advances every program once per call, in list order,
 * as long as the body is kinematic.
 */
#include "game/Objects/MovingPart.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

void MovingPart::Awake() {
    _rigidbody = GetComponent<Engine::Rigidbody>();
}

void MovingPart::SetMovingDatas(std::span<const Data> datas) {
    _movingDatas.assign(datas.begin(), datas.end());
}

void MovingPart::Init() {
    for (Data& data : _movingDatas)
        Init(data, Transform());
}

void MovingPart::Simulate() {
    // Looked up again here in case Awake has not run yet or found no body.
    if (_rigidbody == nullptr)
        _rigidbody = GetComponent<Engine::Rigidbody>();
    // Only a kinematic body is moved by its programs; a piece without one has nothing to move.
    if (_rigidbody == nullptr || !_rigidbody->IsKinematic())
        return;
    for (Data& data : _movingDatas)
        Simulate(data, Transform());
}

MovingPartData::ObjectState MovingPart::NextInState(const Data& data) {
    // InDelay is left only by a Simulate call, so entering it with no delay would still cost a
    // motionless step.
    return data.inDelay <= 0 ? Data::ObjectState::In : Data::ObjectState::InDelay;
}

void MovingPart::Init(Data& data, Engine::Transform& transform) {
    data._currentTiming = 0;
    if (data.initialDelay > 0)
        data._objectState = Data::ObjectState::InitialDelay;
    else
        data._objectState = data.isInOut ? NextInState(data) : Data::ObjectState::Run;
    // Puts the transform at the curve's start even when the program begins with a delay or in Run.
    SetProgression(data, 0.0f, data.inCurve, transform);
}

void MovingPart::Simulate(Data& data, Engine::Transform& transform) {
    using State = Data::ObjectState;
    // Counted before use, so a state sees t = 1 on its first step. A delay of 3 sees 1, 2, 3 and
    // switches on the third step without moving; the next state first acts on the fourth.
    const int t = ++data._currentTiming;
    switch (data._objectState) {
        case State::InitialDelay:
            if (t >= data.initialDelay) {
                data._objectState = data.isInOut ? NextInState(data) : State::Run;
                data._currentTiming = 0;
            }
            break;
        case State::InDelay:
            if (t >= data.inDelay) {
                data._objectState = State::In;
                data._currentTiming = 0;
            }
            break;
        case State::In:
            // With timingIn 4 the steps give 0.25, 0.5, 0.75, and the fourth takes the else
            // branch. A timingIn of 0 goes straight there, so the division never sees zero.
            if (t < data.timingIn) {
                SetProgression(data, static_cast<float>(t) / static_cast<float>(data.timingIn), data.inCurve,
                               transform);
            } else {
                data._objectState = data.middleDelay <= 0 ? State::Out : State::Wait;
                // Lands on the exact end of the curve, whatever the step count.
                SetProgression(data, 1.0f, data.inCurve, transform);
                data._currentTiming = 0;
            }
            break;
        case State::Wait:
            if (t >= data.middleDelay) {
                data._objectState = State::Out;
                data._currentTiming = 0;
            }
            break;
        case State::Out:
            if (t < data.timingOut) {
                // Reads the out curve backwards: with timingOut 4, at 0.75, 0.5, 0.25, then 0 in
                // the else branch.
                SetProgression(data, 1.0f - static_cast<float>(t) / static_cast<float>(data.timingOut),
                               data.outCurve, transform);
            } else {
                data._objectState = data.outDelay > 0 ? State::OutDelay : NextInState(data);
                SetProgression(data, 0.0f, data.outCurve, transform);
                data._currentTiming = 0;
            }
            break;
        case State::OutDelay:
            if (t >= data.outDelay) {
                data._objectState = NextInState(data);
                data._currentTiming = 0;
            }
            break;
        case State::Run:
            // Here targetValue is an increment per step, not a destination, and the state is never
            // left: 0.1 on x gives 1 after ten steps.
            Progress(data, data.targetValue, transform);
            break;
        default:
            Engine::Log::ErrorFormat("MovingPart: motion state {0} is out of range",
                                     static_cast<int>(data._objectState));
            break;
    }
}

void MovingPart::SetProgression(const Data& data, float t, const Engine::AnimationCurve& curve,
                                Engine::Transform& transform) {
    // Initial 2, target 6 and a curve value of 0.5 give 4. The curve's value is not clamped, so
    // one above 1 goes past the target.
    GoTo(data, data.initialValue + (data.targetValue - data.initialValue) * curve.Evaluate(t), transform);
}

// Writes an absolute local pose: when two programs of the same type both write in a step, the
// later one in the list wins.
void MovingPart::GoTo(const Data& data, const glm::vec3& value, Engine::Transform& transform) {
    switch (data.type) {
        case Data::Type::Position:
            transform.SetLocalPosition(value);
            break;
        case Data::Type::Rotation:
            transform.SetLocalRotation(Engine::Transform::EulerToQuaternion(value));
            break;
        default:
            Engine::Log::ErrorFormat("MovingPart: motion type {0} is out of range",
                                     static_cast<int>(data.type));
            break;
    }
}

// Adds to the current local pose, so it builds on what earlier programs wrote in the same step.
void MovingPart::Progress(const Data& data, const glm::vec3& value, Engine::Transform& transform) {
    switch (data.type) {
        case Data::Type::Position:
            transform.SetLocalPosition(transform.LocalPosition() + value);
            break;
        case Data::Type::Rotation:
            transform.SetLocalRotation(
                Engine::Transform::EulerToQuaternion(value + transform.LocalEulerAngles()));
            break;
        default:
            Engine::Log::ErrorFormat("MovingPart: motion type {0} is out of range",
                                     static_cast<int>(data.type));
            break;
    }
}
