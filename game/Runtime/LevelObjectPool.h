#pragma once

#include "engine/core/ObjectPool.h"
#include "game/Objects/ObjectMap.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// The object pool of the level pieces: one engine pool per template, made on the first spawn of
// that template, and the pool each spawned object came from, so that an object is returned by
// itself. Once every template's pool holds enough objects, spawning and returning allocate nothing.
class LevelObjectPool {
public:
    static constexpr std::size_t DefaultCapacity = 512;

    explicit LevelObjectPool(Engine::Scene& scene, std::size_t capacity = DefaultCapacity);
    LevelObjectPool(const LevelObjectPool&) = delete;
    LevelObjectPool& operator=(const LevelObjectPool&) = delete;

    // A clone of `original` under `parent` at the world pose, activated.
    Engine::GameObject& Spawn(const Engine::GameObject& original, Engine::Transform* parent,
                              const glm::vec3& position, const glm::quat& rotation);
    // False when the object did not come from this pool or is already back.
    bool Return(Engine::GameObject& object);
    // Makes sure `count` clones of `original` can be spawned without cloning.
    void Prewarm(const Engine::GameObject& original, std::size_t count);

    std::size_t SpawnedCount() const { return _owners.Size(); }
    bool IsSpawned(const Engine::GameObject& object) const { return _owners.Contains(&object); }

private:
    Engine::ObjectPool& PoolFor(const Engine::GameObject& original);

    Engine::Scene* _scene;
    // Few templates per game: a short list searched in order.
    std::vector<std::pair<const Engine::GameObject*, std::unique_ptr<Engine::ObjectPool>>> _pools;
    ObjectMap<Engine::ObjectPool*> _owners;
};
