#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Scene;
class Transform;

// Reuses clones of one template instead of creating and destroying them. Returned objects are
// deactivated and parked under an inactive holder object of the scene, not destroyed; once enough
// objects exist (Prewarm, or after a first round of spawns), Spawn and Return allocate nothing.
// An object the game destroys anyway is simply forgotten by the pool.
//
// The template must outlive the pool, and the pool must not be used after its scene is gone
// (destroying it afterwards is fine).
class ObjectPool {
public:
    ObjectPool(Scene& scene, const GameObject& original, std::string name = {});
    // Destroys the idle objects; spawned ones stay where they are.
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // An idle object (or a new clone) under `parent` (nullptr: a root) at the world position and
    // rotation, with the template's local scale, then activated.
    GameObject& Spawn(Transform* parent, const glm::vec3& position, const glm::quat& rotation);
    // Deactivates a spawned object and keeps it for reuse. False (with a warning) when the object was
    // not spawned by this pool or is already back.
    bool Return(GameObject& object);
    void ReturnAll();
    // Makes sure `count` objects can be spawned without cloning.
    void Prewarm(std::size_t count);

    // Spawned objects still out, in spawn order.
    std::size_t ActiveCount() const { return _active.size(); }
    GameObject& ActiveAt(std::size_t index) const { return *_active[index]; }
    std::size_t IdleCount() const { return _idle.size(); }
    bool IsSpawned(const GameObject& object) const;
    const GameObject& Original() const { return *_original; }

private:
    class Member;
    friend class Member;

    GameObject& Holder();
    void AddIdle();
    void Forget(GameObject* object);
    Member* MembershipOf(const GameObject& object) const;

    Scene* _scene;
    const GameObject* _original;
    std::string _name;
    GameObject* _holder = nullptr;
    bool _sceneClosed = false;
    std::vector<GameObject*> _idle;
    std::vector<GameObject*> _active;
};

}  // namespace Engine
