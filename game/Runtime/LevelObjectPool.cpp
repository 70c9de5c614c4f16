/*
 * Hands out clones of templates and takes them back without being told which template they came
 * from: Spawn notes the engine pool behind each clone, and Return looks that pool up.
 */
#include "game/Runtime/LevelObjectPool.h"

#include "engine/core/GameObject.h"

LevelObjectPool::LevelObjectPool(Engine::Scene& scene, std::size_t capacity)
    : _scene(&scene), _owners(capacity) {
    _pools.reserve(32);
}

Engine::ObjectPool& LevelObjectPool::PoolFor(const Engine::GameObject& original) {
    for (auto& [key, pool] : _pools)
        if (key == &original)
            return *pool;
    // The key is the template's address, so a template has to stay alive and in place as long as
    // its pool is used.
    _pools.emplace_back(&original, std::make_unique<Engine::ObjectPool>(*_scene, original));
    return *_pools.back().second;
}

Engine::GameObject& LevelObjectPool::Spawn(const Engine::GameObject& original, Engine::Transform* parent,
                                           const glm::vec3& position, const glm::quat& rotation) {
    Engine::ObjectPool& pool = PoolFor(original);
    Engine::GameObject& object = pool.Spawn(parent, position, rotation);
    _owners.Set(&object, &pool);
    return object;
}

bool LevelObjectPool::Return(Engine::GameObject& object) {
    Engine::ObjectPool** pool = _owners.Find(&object);
    if (pool == nullptr)
        return false;
    Engine::ObjectPool* owner = *pool;
    // Erased before the hand-over, so a second Return of the same object finds no owner and gives
    // false.
    _owners.Erase(&object);
    return owner->Return(object);
}

void LevelObjectPool::Prewarm(const Engine::GameObject& original, std::size_t count) {
    PoolFor(original).Prewarm(count);
}
