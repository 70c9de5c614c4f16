#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/SceneGenerations.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A live scene runs the component lifecycle; a templates scene only holds objects to clone (object
// templates loaded from content), so nothing in it is awakened, enabled or updated.
enum class SceneKind { Live, Templates };

// Owns a set of GameObjects (roots and their descendants) and drives their components' lifecycle:
// the frame loop calls Update, LateUpdate, then FlushDestroyed at the end of each frame.
//
// Safety during a frame: components may create, activate, deactivate and destroy objects and
// components from any callback. New components are first updated in the next frame; destroyed ones
// get no further Update. Memory is freed only in FlushDestroyed, so pointers held during a frame
// stay valid until its end. An exception escaping a callback is logged and the frame goes on.
class Scene {
public:
    explicit Scene(std::string name = "Scene", SceneKind kind = SceneKind::Live);
    // Disables and destroys every object (OnDisable, OnDestroy), then frees them.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    SceneKind Kind() const { return _kind; }
    bool RunsLifecycle() const { return _kind == SceneKind::Live; }
    // True while the destructor runs.
    bool IsClosing() const { return _tearingDown; }

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    // The first active object with this name, depth-first from the roots in creation order;
    // a path "a/b/c" starts at a root. nullptr when there is none.
    GameObject* Find(std::string_view name) const;

    // Root objects in creation order (destroyed ones stay listed until FlushDestroyed).
    const std::vector<GameObject*>& RootObjects() const { return _roots; }
    // Objects held, destroyed ones included until they are freed.
    std::size_t ObjectCount() const { return _objects.size(); }

    // Change whenever a component of this scene is marked destroyed, a component joins or leaves
    // one of its objects, one of its objects changes layer (see SceneGenerations).
    std::uint64_t DestroyGeneration() const { return _generations->destroyed; }
    std::uint64_t ComponentListGeneration() const { return _generations->componentLists; }
    std::uint64_t LayerGeneration() const { return _generations->layers; }
    // The same counters, for a holder that may outlive the scene.
    std::shared_ptr<const SceneGenerations> Generations() const { return _generations; }

    // Start for components that have not started, then Update for every enabled, active component.
    void Update();
    void LateUpdate();
    // The end-of-frame safe point: runs OnDisable/OnDestroy for what was destroyed this frame and frees
    // it. Ignored (with a warning) when called from inside Update or LateUpdate.
    void FlushDestroyed();

    // Marks the object and its descendants destroyed now; the callbacks run and memory is freed at
    // FlushDestroyed.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys at once: OnDisable/OnDestroy run now and the object leaves the hierarchy now. The memory
    // is still freed at FlushDestroyed, so never call it on the object whose code is running, and do
    // not touch the object afterwards.
    void DestroyImmediate(GameObject& object);

    // Clones `original` (from any scene) with its descendants and components into this scene, under
    // `parent` (nullptr: a root), at the given world position and rotation; the local scale and the
    // active flags are the original's. The clone's lifecycle starts once the whole copy is wired.
    GameObject& Instantiate(const GameObject& original, Transform* parent, const glm::vec3& position,
                            const glm::quat& rotation);
    // Same, keeping the original root's local position and rotation.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;

    enum class Phase { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy };

    GameObject& NewObject(std::string name);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void Register(Component& component);

    // Recomputes the object's active-in-hierarchy flag from its parent and, when it changed, runs the
    // components' transitions and recurses into the children.
    void RefreshActive(GameObject& object);
    // Brings one component to the state its flags call for (Awake, OnEnable, OnDisable).
    void RefreshComponent(Component& component);
    void Invoke(Component& component, Phase phase);
    void RunPhase(Phase phase);

    void MarkDestroyed(GameObject& object);
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    void Free(GameObject& object);
    void FreeComponent(Component& component);
    void CompactUpdateList();

    struct WorldPose {
        glm::vec3 position;
        glm::quat rotation;
    };
    GameObject& InstantiateImpl(const GameObject& original, Transform* parent, const WorldPose* pose);
    GameObject& CloneHierarchy(const GameObject& original, Transform* parent, CloneMap& map);

    std::string _name;
    SceneKind _kind;
    std::shared_ptr<SceneGenerations> _generations;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Component*> _updateList;  // null slots are compacted at the end of the frame
    std::vector<GameObject*> _pendingObjects;
    std::vector<Component*> _pendingComponents;
    std::vector<GameObject*> _flushObjects;
    std::vector<Component*> _flushComponents;
    int _iterating = 0;
    bool _updateListHasHoles = false;
    bool _tearingDown = false;
};

// Forwarders to the object's own scene.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);
// Clones into the parent's scene, or the original's scene when there is no parent.
GameObject& Instantiate(const GameObject& original, Transform* parent, const glm::vec3& position,
                        const glm::quat& rotation);

}  // namespace Engine
