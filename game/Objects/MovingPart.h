#pragma once

#include "engine/core/Component.h"
#include "game/Level/MovingPartData.h"

#include <span>
#include <vector>

namespace Engine {
class Rigidbody;
class Transform;
}  // namespace Engine

// A kinematic piece of a platform that moves or turns along its motion programs, one step of
// each program per physics step. Programs act on the same transform one after the other.
class MovingPart : public Engine::ComponentT<MovingPart> {
public:
    using Data = MovingPartData;

    MovingPart() = default;

    const std::vector<Data>& MovingDatas() const { return _movingDatas; }
    std::vector<Data>& MovingDatas() { return _movingDatas; }
    // Copies the programs, reusing the storage of the previous ones.
    void SetMovingDatas(std::span<const Data> datas);

    // Puts every program at its start.
    void Init();
    // One step of every program, only while the piece's body is kinematic (a piece without a body
    // always moves).
    void Simulate();

    Engine::Rigidbody* Rigidbody() const { return _rigidbody; }

    // The state machine of one program on a transform.
    static void Init(Data& data, Engine::Transform& transform);
    static void Simulate(Data& data, Engine::Transform& transform);

protected:
    void Awake() override;

private:
    static void SetProgression(const Data& data, float t, const Engine::AnimationCurve& curve,
                               Engine::Transform& transform);
    static void GoTo(const Data& data, const glm::vec3& value, Engine::Transform& transform);
    static void Progress(const Data& data, const glm::vec3& value, Engine::Transform& transform);
    // The state that follows a finished wait, or a finished return with no delay after it.
    static MovingPartData::ObjectState NextInState(const Data& data);

    std::vector<Data> _movingDatas;
    Engine::Rigidbody* _rigidbody = nullptr;  // of this piece, found when it first wakes
};
