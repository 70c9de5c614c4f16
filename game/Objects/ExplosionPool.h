#pragma once

#include "engine/core/ObjectPool.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

class ExplosionBehaviour;

// The pool of explosion spheres, over the engine's object pool: one template carrying an
// ExplosionBehaviour. Spheres out are kept in spawn order; returning one keeps the order of the
// others, so the runtime can walk them by index from the last while it returns finished ones.
class ExplosionPool {
public:
    static constexpr std::size_t DefaultCapacity = 32;

    // The template must carry an ExplosionBehaviour and outlive the pool; `prewarm` spheres are
    // made up front.
    ExplosionPool(Engine::Scene& scene, const Engine::GameObject& sphereTemplate,
                  std::size_t prewarm = DefaultCapacity);
    ~ExplosionPool();
    ExplosionPool(const ExplosionPool&) = delete;
    ExplosionPool& operator=(const ExplosionPool&) = delete;

    // A sphere at the world position and rotation under `parent` (nullptr: a root); null (and an
    // error logged) when the template has no ExplosionBehaviour.
    ExplosionBehaviour* Spawn(const glm::vec3& position, const glm::quat& rotation,
                              Engine::Transform* parent);
    std::size_t Count() const { return _out.size(); }
    ExplosionBehaviour& At(std::size_t index) const { return *_out[index]; }
    void Return(ExplosionBehaviour& sphere);
    void ReturnAll();

private:
    friend class ExplosionBehaviour;
    void Forget(ExplosionBehaviour& sphere);

    Engine::ObjectPool _pool;
    std::vector<ExplosionBehaviour*> _out;
};
