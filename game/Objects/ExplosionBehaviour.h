#pragma once

#include "engine/core/Component.h"

namespace Engine {
class SphereCollider;
class Transform;
}  // namespace Engine
class ExplosionPool;
class PhysicConfig;

// A growing explosion sphere: a trigger on the "Explosion" layer whose radius follows the
// explosion curve of the physics tuning, one step of age per physics step of the runtime. Every
// level object the sphere enters is pushed and counted as touched.
class ExplosionBehaviour : public Engine::ComponentT<ExplosionBehaviour> {
public:
    // `collider` defaults to the sphere collider of the same object; `visual` (may be null) is the
    // transform of the visible sphere, scaled to the diameter. `config` must outlive the component.
    ExplosionBehaviour(const PhysicConfig* config, Engine::SphereCollider* collider = nullptr,
                       Engine::Transform* visual = nullptr);

    // Radius 0, age 0.
    void Init();
    void SetRay(float radius);
    // One step older; false once the explosion is over (the sphere keeps its last radius).
    bool Simulate();

    // Age in steps.
    int Timing() const { return _timing; }
    void SetTiming(int steps) { _timing = steps; }
    Engine::SphereCollider* Collider();

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    friend class ExplosionPool;

    Engine::SphereCollider* _collider;
    const PhysicConfig* _physicConfig;
    Engine::Transform* _renderer;
    int _timing = 0;
    ExplosionPool* _pool = nullptr;  // while spawned from one
};
