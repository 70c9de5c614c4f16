/*
 * Owns a tree of game objects and drives their components through callbacks from Awake to
 * OnDestroy. New and cloned objects go into _objects, which owns them, and top-level ones also
 * into _roots; registered components get a slot in _updateList, which the frame passes walk.
 * Activation flows down the tree and turns changes of state into Awake, OnEnable and OnDisable.
 * Destruction marks first, then runs the last callbacks, then frees, and freeing waits for
 * FlushDestroyed, which has to be called outside an update pass.
 */
#include "engine/core/Scene.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace Engine {
namespace {

// The phase's numeric value is the index, so the names must stay in the order of the enum.
const char* PhaseName(int phase) {
    static constexpr const char* names[] = {"Awake",      "OnEnable",  "Start",    "Update",
                                            "LateUpdate", "OnDisable", "OnDestroy"};
    return names[phase];
}

// Keeps the order of the remaining items and does nothing when the value is absent; RemoveRoot
// relies on that for objects already detached.
template <typename T>
void EraseValue(std::vector<T*>& items, T* value) {
    auto it = std::find(items.begin(), items.end(), value);
    if (it != items.end())
        items.erase(it);
}

// Leaves the size and the other indexes as they are, so FlushDestroyed can go on walking its list
// while entries drop out.
template <typename T>
void NullValue(std::vector<T*>& items, T* value) {
    auto it = std::find(items.begin(), items.end(), value);
    if (it != items.end())
        *it = nullptr;
}

}  // namespace

Scene::Scene(std::string name, SceneKind kind)
    : _name(std::move(name)), _kind(kind), _generations(std::make_shared<SceneGenerations>()) {}

Scene::~Scene() {
    // From here on RefreshComponent returns at once, so the callbacks below cannot wake or enable
    // anything.
    _tearingDown = true;
    // Walked by index because a callback may add roots and reallocate the vector.
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        MarkDestroyed(*_roots[i]);
        TearDown(*_roots[i]);
    }
    // Objects created by the callbacks above, or already detached by DestroyImmediate.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        MarkDestroyed(*_objects[i]);
        TearDown(*_objects[i]);
    }
    // Freed while the scene's other members still exist, since a component's destructor may ask
    // the scene something, as ObjectPool::Member does with IsClosing.
    while (!_objects.empty())
        _objects.pop_back();
}

GameObject& Scene::NewObject(std::string name) {
    auto object = std::make_unique<GameObject>(GameObject::ConstructionKey(), *this, std::move(name));
    GameObject& ref = *object;
    // The slot is the object's index in _objects; Free uses it to remove the object without a
    // search, so whatever moves an object there must update it.
    ref._sceneSlot = _objects.size();
    _objects.push_back(std::move(object));
    return ref;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    GameObject& object = NewObject(std::move(name));
    AddRoot(object);
    RefreshActive(object);
    if (parent != nullptr)
        object._transform.SetParent(parent, false);
    return object;
}

void Scene::AddRoot(GameObject& object) {
    _roots.push_back(&object);
}

void Scene::RemoveRoot(GameObject& object) {
    EraseValue(_roots, &object);
}

// Sees active objects only. With a slash, "A/B/C" looks for a root named "A" and hands "B/C" to
// its transform; when that finds nothing active, the next root named "A" is tried.
GameObject* Scene::Find(std::string_view name) const {
    const auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = name.substr(0, slash);
        for (GameObject* root : _roots) {
            if (root->IsDestroyed() || !root->ActiveInHierarchy() || root->Name() != rootName)
                continue;
            Transform* found = root->_transform.Find(name.substr(slash + 1));
            if (found != nullptr && found->GameObject().ActiveInHierarchy())
                return &found->GameObject();
        }
        return nullptr;
    }
    // Depth first, parent before children: a match deep under an earlier root wins over a later
    // root of that name. An inactive object hides its whole subtree.
    struct Search {
        static GameObject* In(GameObject& object, std::string_view wanted) {
            if (object.IsDestroyed() || !object.ActiveInHierarchy())
                return nullptr;
            if (object.Name() == wanted)
                return &object;
            for (Transform* child : object._transform._children)
                if (GameObject* found = In(child->GameObject(), wanted))
                    return found;
            return nullptr;
        }
    };
    for (GameObject* root : _roots)
        if (GameObject* found = Search::In(*root, name))
            return found;
    return nullptr;
}

// ---- Lifecycle ----

void Scene::Register(Component& component) {
    // Without a lifecycle the component gets no slot, and RunPhase has nothing to walk.
    if (!RunsLifecycle())
        return;
    // Asked once and cached; RunPhase looks only at this copy, where bit 1 stands for Update and
    // bit 2 for LateUpdate.
    component._frameCalls = component.WantedFrameCalls();
    // The index of the entry about to be added. It lets FreeComponent blank the entry directly; a
    // negative slot means the component is not in the list.
    component._updateSlot = static_cast<int>(_updateList.size());
    _updateList.push_back(&component);
}

void Scene::RefreshActive(GameObject& object) {
    const Transform* parent = object._transform._parent;
    const bool parentActive = parent == nullptr || parent->GameObject()._activeInHierarchy;
    const bool active = object._activeSelf && parentActive;
    // Children derive their flag from this one, so when it stays the same the subtree needs no
    // visit. An object switched on under an inactive parent stops here, for example.
    if (active == object._activeInHierarchy)
        return;
    object._activeInHierarchy = active;
    // Indexes, not iterators: callbacks may add components or children while this runs.
    for (std::size_t i = 0; i < object._components.size(); ++i)
        RefreshComponent(*object._components[i]);
    // Children come after the object's own components, so a parent's Awake and OnEnable run before
    // those of its children.
    for (std::size_t i = 0; i < object._transform._children.size(); ++i)
        RefreshActive(object._transform._children[i]->GameObject());
}

void Scene::RefreshComponent(Component& component) {
    if (!RunsLifecycle() || _tearingDown || component._destroyCalled)
        return;
    const GameObject& object = *component._gameObject;
    // Awake waits for the object to be active but not for the component to be enabled: a disabled
    // component on an active object gets Awake and no OnEnable.
    if (!component._awakened && object._activeInHierarchy && !component._destroyed) {
        component._awakened = true;
        Invoke(component, Phase::Awake);
    }
    // Awake may have changed any of these, so they are read again.
    const bool live = component._awakened && object._activeInHierarchy && component._enabled &&
                      !component._destroyed && !component._destroyCalled;
    if (live == component._live)
        return;
    // Stored before the callback, which may re-enter this method. If OnEnable deactivates its own
    // object, the nested call finds _live true, sets it to false and runs OnDisable exactly once.
    component._live = live;
    Invoke(component, live ? Phase::OnEnable : Phase::OnDisable);
}

// Exceptions end here as a log line, so one failing component does not stop the pass for the
// others. Callers set their flags before calling, so a failed Awake or Start counts as done and is
// not retried.
void Scene::Invoke(Component& component, Phase phase) {
    try {
        switch (phase) {
            case Phase::Awake:
                component.Awake();
                break;
            case Phase::OnEnable:
                component.OnEnable();
                break;
            case Phase::Start:
                component.Start();
                break;
            case Phase::Update:
                component.Update();
                break;
            case Phase::LateUpdate:
                component.LateUpdate();
                break;
            case Phase::OnDisable:
                component.OnDisable();
                break;
            case Phase::OnDestroy:
                component.OnDestroy();
                break;
        }
    } catch (const std::exception& e) {
        Log::ErrorFormat("{0}.{1} failed on \"{2}\": {3}", component.TypeName(),
                         PhaseName(static_cast<int>(phase)), component._gameObject->Name(), e.what());
    } catch (...) {
        Log::ErrorFormat("{0}.{1} failed on \"{2}\": unknown exception", component.TypeName(),
                         PhaseName(static_cast<int>(phase)), component._gameObject->Name());
    }
}

void Scene::RunPhase(Phase phase) {
    if (!RunsLifecycle())
        return;
    // While this is above zero FlushDestroyed refuses to work, which keeps the component pointers
    // and slots valid for the loop. It is a counter so that nested passes balance.
    ++_iterating;
    // Components added during the pass sit beyond `count` and wait for the next frame.
    const std::size_t count = _updateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _updateList[i];
        // Null entries are components that were freed or need no frame calls. Destroyed ones stay
        // listed until the flush but get no more calls.
        if (component == nullptr || !component->_live || component->_destroyed)
            continue;
        // LateUpdate never triggers Start. A component enabled during Update by one later in the
        // list has been passed over already, so it gets its Start next frame.
        if (phase == Phase::LateUpdate && !component->_started)
            continue;
        // Usually happens in the Start pass; the Update pass catches components that became live
        // after their turn there, and then goes on to their first Update.
        if (!component->_started) {
            component->_started = true;
            Invoke(*component, Phase::Start);
            // Start may have disabled or destroyed its own component, so the state is read again
            // before Update.
            if (phase == Phase::Start || !component->_live || component->_destroyed)
                continue;
        }
        if (phase == Phase::Start)
            continue;
        const auto wanted = static_cast<unsigned>(component->_frameCalls);
        if (wanted == 0) {
            // Started, and taking neither Update nor LateUpdate: nothing to call any more. The list
            // only grows during a pass, so its slot is still this one.
            _updateList[i] = nullptr;
            component->_updateSlot = -1;
            _updateListHasHoles = true;
            continue;
        }
        // A value of 3 takes both calls; a value of 2 gives 2 & 1 = 0 in the Update pass and is
        // skipped there.
        if ((wanted & (phase == Phase::Update ? 1u : 2u)) != 0)
            Invoke(*component, phase);
    }
    --_iterating;
}

void Scene::Update() {
    // Every pending Start runs before the first Update of the frame, so an Update may rely on the
    // Start of any component that was already there.
    RunPhase(Phase::Start);
    RunPhase(Phase::Update);
}

void Scene::LateUpdate() {
    RunPhase(Phase::LateUpdate);
}

// ---- Destruction ----

void Scene::Destroy(GameObject& object) {
    // The pending lists and the object's slot belong to its own scene, so the request is passed
    // on.
    if (&object.Scene() != this)
        return object.Scene().Destroy(object);
    // Also true for a child of an object destroyed earlier: it is already marked and will be freed
    // with its parent, so it needs no entry of its own.
    if (object._destroyed)
        return;
    // Takes effect at once for the frame passes, which skip marked components, while OnDisable and
    // OnDestroy wait for the flush.
    MarkDestroyed(object);
    // Says that a list holds a raw pointer to the object; Free must then remove that pointer
    // before the object goes.
    object._listed = true;
    _pendingObjects.push_back(&object);
}

void Scene::Destroy(Component& component) {
    Scene& owner = component._gameObject->Scene();
    if (&owner != this)
        return owner.Destroy(component);
    if (component._destroyed)
        return;
    component._destroyed = true;
    // Rises with each marking, so a reader that kept an earlier value can tell that something has
    // been destroyed since.
    ++_generations->destroyed;
    component._listed = true;
    _pendingComponents.push_back(&component);
}

// The callbacks run and the object leaves the hierarchy before this returns, but its memory stays
// until FlushDestroyed, so references held further up the call stack remain valid until then.
void Scene::DestroyImmediate(GameObject& object) {
    if (&object.Scene() != this)
        return object.Scene().DestroyImmediate(object);
    // An object already marked by Destroy still goes on to the teardown, which brings its pending
    // callbacks forward.
    if (!object._destroyed)
        MarkDestroyed(object);
    TearDown(object);
    if (object._transform._parent != nullptr)
        object._transform.DetachFromParent();
    else
        RemoveRoot(object);
    // Listed only once, or the flush would meet the same object twice.
    if (!object._listed) {
        object._listed = true;
        _pendingObjects.push_back(&object);
    }
}

// Flags the whole subtree without running any callback, so when teardown starts its callbacks
// already see all of it as destroyed.
void Scene::MarkDestroyed(GameObject& object) {
    object._destroyed = true;
    ++_generations->destroyed;
    for (auto& component : object._components)
        component->_destroyed = true;
    for (Transform* child : object._transform._children)
        MarkDestroyed(child->GameObject());
}

void Scene::TearDown(GameObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i)
        TearDown(*object._components[i]);
    for (std::size_t i = 0; i < object._transform._children.size(); ++i)
        TearDown(object._transform._children[i]->GameObject());
}

void Scene::TearDown(Component& component) {
    // Makes teardown happen once per component, even when it was destroyed on its own and again
    // with its object, or is reached by both loops of the destructor.
    if (component._destroyCalled)
        return;
    // Needed for a component that a callback added after its object was marked; it does not carry
    // the flag yet.
    component._destroyed = true;
    ++_generations->destroyed;
    component._destroyCalled = true;
    if (!RunsLifecycle())
        return;
    if (component._live) {
        component._live = false;
        Invoke(component, Phase::OnDisable);
    }
    // A component whose object was never active had no Awake and therefore gets no OnDestroy.
    if (component._awakened)
        Invoke(component, Phase::OnDestroy);
}

void Scene::FlushDestroyed() {
    if (_iterating > 0) {
        Log::Warning("FlushDestroyed was called during an update; ignored until the end of the frame");
        return;
    }
    // OnDestroy may destroy more; each round handles what the previous one added.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        // The flush lists are empty at this point, so the swap leaves the pending lists empty to
        // collect what callbacks destroy during this round.
        _flushObjects.swap(_pendingObjects);
        _flushComponents.swap(_pendingComponents);

        // All callbacks of the round run before anything is freed, so an OnDestroy can still reach
        // the other objects going in the same round.
        for (std::size_t i = 0; i < _flushComponents.size(); ++i) {
            Component* component = _flushComponents[i];
            // When the object is destroyed too, its own teardown covers the component.
            if (component != nullptr && !component->_gameObject->_destroyed)
                TearDown(*component);
        }
        for (std::size_t i = 0; i < _flushObjects.size(); ++i)
            if (_flushObjects[i] != nullptr)
                TearDown(*_flushObjects[i]);

        for (std::size_t i = 0; i < _flushComponents.size(); ++i) {
            Component* component = _flushComponents[i];
            if (component == nullptr)
                continue;
            component->_listed = false;
            // A component whose object goes too is freed with it.
            if (!component->_gameObject->_destroyed)
                FreeComponent(*component);
        }
        for (std::size_t i = 0; i < _flushObjects.size(); ++i) {
            GameObject* object = _flushObjects[i];
            // Freeing an earlier entry also frees its descendants; one that was listed itself has
            // been replaced by null.
            if (object == nullptr)
                continue;
            // Clearing the entry and the flag first spares Free the search through both lists.
            _flushObjects[i] = nullptr;
            object->_listed = false;
            Free(*object);
        }
        _flushObjects.clear();
        _flushComponents.clear();
    }
    // Done last, when no pass is indexing the list, because compaction changes slots.
    if (_updateListHasHoles)
        CompactUpdateList();
}

void Scene::FreeComponent(Component& component) {
    if (component._listed) {
        EraseValue(_pendingComponents, &component);
        NullValue(_flushComponents, &component);
        component._listed = false;
    }
    if (component._updateSlot >= 0) {
        // Blanked instead of erased, so the slots of the other components stay right until
        // CompactUpdateList closes the gaps.
        _updateList[static_cast<std::size_t>(component._updateSlot)] = nullptr;
        _updateListHasHoles = true;
    }
    auto& owned = component._gameObject->_components;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != owned.end()) {
        // Erasing the owning pointer destroys the component, so the reference must not be used
        // after this line.
        owned.erase(it);
        ++_generations->componentLists;
    }
}

void Scene::Free(GameObject& object) {
    if (object._listed) {
        EraseValue(_pendingObjects, &object);
        NullValue(_flushObjects, &object);
        object._listed = false;
    }
    // An object detached by DestroyImmediate has no parent and is no longer a root either;
    // RemoveRoot then finds nothing and does no harm.
    if (object._transform._parent != nullptr)
        object._transform.DetachFromParent();
    else
        RemoveRoot(object);
    // Children first, each detaching itself from this object.
    while (!object._transform._children.empty())
        Free(object._transform._children.back()->GameObject());
    while (!object._components.empty())
        FreeComponent(*object._components.back());

    const std::size_t slot = object._sceneSlot;
    // Ownership is taken out first, so the object's destructor runs at the end of the method, when
    // _objects and the slots are consistent again.
    std::unique_ptr<GameObject> doomed = std::move(_objects[slot]);
    // The last object fills the gap: freeing slot 1 of 4 moves the one in slot 3 to slot 1 and
    // leaves three. If the freed object is itself last, its entry is already null and must not be
    // dereferenced.
    if (slot + 1 != _objects.size()) {
        _objects[slot] = std::move(_objects.back());
        _objects[slot]->_sceneSlot = slot;
    }
    _objects.pop_back();
}

void Scene::CompactUpdateList() {
    std::size_t write = 0;
    for (Component* component : _updateList) {
        if (component == nullptr)
            continue;
        // Order is kept and slots are rewritten: [A, null, B] becomes [A, B], and B's slot goes
        // from 2 to 1. The write index never passes the read position, so this works in place.
        component->_updateSlot = static_cast<int>(write);
        _updateList[write++] = component;
    }
    _updateList.resize(write);
    _updateListHasHoles = false;
}

// ---- Cloning ----

GameObject& Scene::CloneHierarchy(const GameObject& original, Transform* parent, CloneMap& map) {
    // Fields are copied directly and nothing is activated, so no lifecycle callback can see a
    // half-built copy. The top copy is not a root yet either; InstantiateImpl gives it its place.
    GameObject& copy = NewObject(original._name);
    copy._tag = original._tag;
    copy._layer = original._layer;
    copy._activeSelf = original._activeSelf;
    copy._transform._localPosition = original._transform._localPosition;
    copy._transform._localRotation = original._transform._localRotation;
    copy._transform._localScale = original._transform._localScale;
    if (parent != nullptr)
        copy._transform.AttachTo(parent);
    map.Add(&original, &copy);

    for (const auto& component : original._components) {
        if (component->_destroyed)
            continue;
        std::unique_ptr<Component> clone;
        try {
            clone = component->Clone();
        } catch (const std::exception& e) {
            Log::ErrorFormat("{0}.Clone failed on \"{1}\": {2}", component->TypeName(), original._name,
                             e.what());
        } catch (...) {
            Log::ErrorFormat("{0}.Clone failed on \"{1}\": unknown exception", component->TypeName(),
                             original._name);
        }
        // Null means the component is left out of the copy, either by its own choice, as with
        // ObjectPool::Member, or because Clone threw.
        if (!clone)
            continue;
        Component& added = *clone;
        added._gameObject = &copy;
        copy._components.push_back(std::move(clone));
        ++_generations->componentLists;
        // Registered before it is live, so the frame passes skip it until RefreshActive has
        // enabled it.
        Register(added);
        map.Add(component.get(), &added);
    }
    for (const Transform* child : original._transform._children) {
        if (!child->GameObject().IsDestroyed())
            CloneHierarchy(child->GameObject(), &copy._transform, map);
    }
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateImpl(original, parent, nullptr);
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent, const glm::vec3& position,
                               const glm::quat& rotation) {
    const WorldPose pose{position, rotation};
    return InstantiateImpl(original, parent, &pose);
}

GameObject& Scene::InstantiateImpl(const GameObject& original, Transform* parent, const WorldPose* pose) {
    // An unusable parent does not make the call fail: the error is logged and the caller still
    // gets a valid clone, as a root.
    if (parent != nullptr && (&parent->GameObject().Scene() != this || parent->GameObject().IsDestroyed())) {
        Log::ErrorFormat(
            "cannot place a clone of \"{0}\" under \"{1}\" (destroyed or in another scene); "
            "it becomes a root of scene \"{2}\"",
            original.Name(), parent->GameObject().Name(), _name);
        parent = nullptr;
    }
    CloneMap map;
    // Built without a parent and attached later. Otherwise cloning an object beneath itself would
    // add the copy to the children being walked.
    GameObject& root = CloneHierarchy(original, nullptr, map);
    map.Seal();

    struct Remap {
        static void Walk(GameObject& object, const CloneMap& map) {
            for (std::size_t i = 0; i < object._components.size(); ++i) {
                Component& component = *object._components[i];
                try {
                    component.OnCloned(map);
                } catch (const std::exception& e) {
                    Log::ErrorFormat("{0}.OnCloned failed on \"{1}\": {2}", component.TypeName(),
                                     object.Name(), e.what());
                } catch (...) {
                    Log::ErrorFormat("{0}.OnCloned failed on \"{1}\": unknown exception",
                                     component.TypeName(), object.Name());
                }
            }
            for (std::size_t i = 0; i < object._transform._children.size(); ++i)
                Walk(object._transform._children[i]->GameObject(), map);
        }
    };
    // Runs once the whole hierarchy is copied, so OnCloned can look up a counterpart for any
    // copied object or component, whichever was cloned first.
    Remap::Walk(root, map);

    if (parent != nullptr)
        root._transform.AttachTo(parent);
    else
        AddRoot(root);
    // The pose is in world space, so it can only be applied once the parent is in place. Without a
    // pose the clone keeps the original's local transform, now relative to the new parent.
    if (pose != nullptr)
        root._transform.SetPositionAndRotation(pose->position, pose->rotation);
    // Comes last so that Awake and OnEnable see the final parent, pose and remapped references.
    // Under an inactive parent nothing wakes here.
    RefreshActive(root);
    return root;
}

// ---- Free functions ----

void Destroy(GameObject& object) {
    object.Scene().Destroy(object);
}
void Destroy(Component& component) {
    component.GameObject().Scene().Destroy(component);
}
void DestroyImmediate(GameObject& object) {
    object.Scene().DestroyImmediate(object);
}

GameObject& Instantiate(const GameObject& original, Transform* parent, const glm::vec3& position,
                        const glm::quat& rotation) {
    // The parent decides the scene, so a clone may land in a different one from its original;
    // without a parent it becomes a root beside the original's own scene objects.
    Scene& scene = parent != nullptr ? parent->GameObject().Scene() : original.Scene();
    return scene.Instantiate(original, parent, position, rotation);
}

}  // namespace Engine
