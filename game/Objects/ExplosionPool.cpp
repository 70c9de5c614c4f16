/*
 * Hands out explosion spheres from the engine's object pool and lists those in use in _out. Each
 * listed sphere points back here through its _pool, so one destroyed from outside can take itself
 * off the list with Forget. List and back pointer must change together.
 */
#include "game/Objects/ExplosionPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Objects/ExplosionBehaviour.h"

#include <algorithm>

ExplosionPool::ExplosionPool(Engine::Scene& scene, const Engine::GameObject& sphereTemplate,
                             std::size_t prewarm)
    : _pool(scene, sphereTemplate) {
    _pool.Prewarm(prewarm);
    _out.reserve(std::max(prewarm, DefaultCapacity));
}

ExplosionBehaviour* ExplosionPool::Spawn(const glm::vec3& position, const glm::quat& rotation,
                                         Engine::Transform* parent) {
    Engine::GameObject& sphere = _pool.Spawn(parent, position, rotation);
    auto* behaviour = sphere.GetComponent<ExplosionBehaviour>();
    if (behaviour == nullptr) {
        Engine::Log::ErrorFormat("The explosion template \"{0}\" has no ExplosionBehaviour", sphere.Name());
        // The object is handed back without ever entering _out.
        _pool.Return(sphere);
        return nullptr;
    }
    behaviour->_pool = this;
    _out.push_back(behaviour);
    return behaviour;
}

void ExplosionPool::Return(ExplosionBehaviour& sphere) {
    // A sphere that is not out, such as one returned twice, is ignored.
    auto it = std::find(_out.begin(), _out.end(), &sphere);
    if (it == _out.end())
        return;
    _out.erase(it);
    sphere._pool = nullptr;
    _pool.Return(sphere.GameObject());
}

void ExplosionPool::Forget(ExplosionBehaviour& sphere) {
    if (auto it = std::find(_out.begin(), _out.end(), &sphere); it != _out.end())
        _out.erase(it);
    sphere._pool = nullptr;
}

void ExplosionPool::ReturnAll() {
    for (ExplosionBehaviour* sphere : _out) {
        // Cut before the hand-back, so a sphere destroyed during it cannot call Forget and change
        // _out inside this loop.
        sphere->_pool = nullptr;
        _pool.Return(sphere->GameObject());
    }
    _out.clear();
}

ExplosionPool::~ExplosionPool() {
    // Spheres still out may outlive the pool; without this their OnDestroy would call into a dead
    // one.
    for (ExplosionBehaviour* sphere : _out)
        sphere->_pool = nullptr;
}
