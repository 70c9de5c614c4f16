/*
 * Ages an explosion sphere step by step: Simulate asks the physics tuning for the radius at the
 * new age, and SetRay applies it to the trigger and the visual. Init puts both back to zero;
 * ExplosionPool::Spawn does not call it, so a reused sphere otherwise keeps its old age.
 */
#include "game/Objects/ExplosionBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/Level/PhysicConfig.h"
#include "game/Objects/ExplosionPool.h"

ExplosionBehaviour::ExplosionBehaviour(const PhysicConfig* config, Engine::SphereCollider* collider,
                                       Engine::Transform* visual)
    : _collider(collider), _physicConfig(config), _renderer(visual) {}

Engine::SphereCollider* ExplosionBehaviour::Collider() {
    if (_collider == nullptr)
        _collider = GetComponent<Engine::SphereCollider>();
    return _collider;
}

void ExplosionBehaviour::Init() {
    SetRay(0.0f);
    _timing = 0;
}

void ExplosionBehaviour::SetRay(float radius) {
    if (Engine::SphereCollider* sphere = Collider())
        sphere->SetRadius(radius);
    // Radius 1.5 gives a scale of 3, which fits a mesh of diameter 1.
    if (_renderer != nullptr)
        _renderer->SetLocalScale(glm::vec3(2.0f * radius));
}

bool ExplosionBehaviour::Simulate() {
    // Raised before the lookup, so the first call after Init asks for step 1.
    ++_timing;
    float radius = 0.0f;
    if (!_physicConfig->UpdateExplosion(_timing, radius))
        return false;
    SetRay(radius);
    return true;
}

void ExplosionBehaviour::OnCloned(const Engine::CloneMap& map) {
    _collider = map.Remap(_collider);
    _renderer = map.Remap(_renderer);
}

void ExplosionBehaviour::OnDestroy() {
    // Destroyed with its parent while out: the pool must not keep it.
    if (_pool != nullptr)
        _pool->Forget(*this);
}
