#pragma once

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

class Camera;
class GameObject;
class Light;
class MeshRenderer;
class ParticleEmitter;
class Scene;
class TrailRenderer;

// The rotation whose forward (+z) is `forward` and whose up leans towards `up`.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

// What BuildSampleScene made, for callers that want to poke at it.
struct SampleScene {
    Camera* camera = nullptr;
    Light* light = nullptr;
    GameObject* ball = nullptr;
    GameObject* arrow = nullptr;
    TrailRenderer* trail = nullptr;
    std::vector<MeshRenderer*> pieces;
    ParticleEmitter* pouf = nullptr;
    ParticleEmitter* gain = nullptr;
    ParticleEmitter* collect = nullptr;
};

// A platform-like scene to look at while the game's own scenes are not there, and for the
// renderer's screenshots: a floor with a ring of ground around it, a small structure of pieces,
// the ball with its trail and aiming arrow, a directional light with shadows, and a director that
// plays a shot over the first second of game time (the ball flies in, pieces take their touched
// colour, one flashes, pouf, gain and collect bursts go off). Registers the materials it uses.
SampleScene BuildSampleScene(Scene& scene);

// Plays the sample's shot, driven by game time.
class SampleSceneDirector : public ComponentT<SampleSceneDirector> {
public:
    explicit SampleSceneDirector(SampleScene objects = {}) : _objects(objects) {}

protected:
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }

private:
    SampleScene _objects;
    double _time = 0.0;
    bool _burst = false;
};

}  // namespace Engine
