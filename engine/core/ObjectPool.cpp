#include "engine/core/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace Engine {

// Marks a pooled object (and the holder) and tells the pool when the object is freed, so the pool
// never keeps a pointer to a freed object. Not copied into clones.
class ObjectPool::Member final : public Component {
public:
    Member(ObjectPool& ownerPool, Engine::GameObject& object, bool holder)
        : pool(&ownerPool), owner(&object), isHolder(holder) {}
    ~Member() override {
        if (pool == nullptr)
            return;
        if (isHolder) {
            // A holder destroyed by the game may already have been replaced.
            if (pool->_holder == owner)
                pool->_holder = nullptr;
            if (owner->Scene().IsClosing())
                pool->_sceneClosed = true;
        } else {
            pool->Forget(owner);
        }
    }
    std::unique_ptr<Component> Clone() const override { return nullptr; }

    ObjectPool* pool;
    Engine::GameObject* owner;
    bool isHolder;
    bool spawned = false;
};

ObjectPool::ObjectPool(Scene& scene, const GameObject& original, std::string name)
    : _scene(&scene), _original(&original), _name(name.empty() ? original.Name() : std::move(name)) {}

ObjectPool::~ObjectPool() {
    for (GameObject* object : _active)
        if (Member* member = MembershipOf(*object))
            member->pool = nullptr;
    for (GameObject* object : _idle)
        if (Member* member = MembershipOf(*object))
            member->pool = nullptr;
    if (_holder != nullptr && !_sceneClosed) {
        if (Member* member = MembershipOf(*_holder))
            member->pool = nullptr;
        // Idle objects sit under the holder and go with it.
        Destroy(*_holder);
    }
}

GameObject& ObjectPool::Holder() {
    if (_holder == nullptr || _holder->IsDestroyed()) {
        GameObject& holder = _scene->CreateGameObject(_name + " (pool)");
        holder.SetActive(false);
        holder.AddComponent<Member>(*this, holder, true);
        _holder = &holder;
    }
    return *_holder;
}

void ObjectPool::AddIdle() {
    // Cloned under the inactive holder, so nothing wakes until it is spawned.
    GameObject& clone = _scene->Instantiate(*_original, &Holder().Transform());
    clone.AddComponent<Member>(*this, clone, false);
    _idle.push_back(&clone);
}

void ObjectPool::Prewarm(std::size_t count) {
    _idle.reserve(count);
    while (_idle.size() < count)
        AddIdle();
    _active.reserve(_active.size() + _idle.size());
}

GameObject& ObjectPool::Spawn(Transform* parent, const glm::vec3& position, const glm::quat& rotation) {
    // Idle objects can be destroyed with the holder; those are dropped.
    while (!_idle.empty() && _idle.back()->IsDestroyed())
        _idle.pop_back();
    if (_idle.empty())
        AddIdle();
    GameObject& object = *_idle.back();
    _idle.pop_back();
    _active.push_back(&object);
    MembershipOf(object)->spawned = true;

    // Placed while still inactive, so Awake and OnEnable see the final pose.
    object.SetActive(false);
    Transform& transform = object.Transform();
    transform.SetParent(parent, false);
    transform.SetLocalScale(_original->Transform().LocalScale());
    transform.SetPositionAndRotation(position, rotation);
    object.SetActive(true);
    return object;
}

bool ObjectPool::Return(GameObject& object) {
    Member* member = MembershipOf(object);
    if (member == nullptr || member->pool != this || !member->spawned) {
        Log::WarningFormat("\"{0}\" is not out of the pool \"{1}\"; not returned", object.Name(), _name);
        return false;
    }
    member->spawned = false;
    _active.erase(std::find(_active.begin(), _active.end(), &object));
    if (object.IsDestroyed())
        return true;
    object.SetActive(false);
    object.Transform().SetParent(&Holder().Transform(), false);
    _idle.push_back(&object);
    return true;
}

void ObjectPool::ReturnAll() {
    // Bounded by the count at the start, in case a callback spawns while being returned.
    for (std::size_t n = _active.size(); n > 0 && !_active.empty(); --n)
        Return(*_active.back());
}

bool ObjectPool::IsSpawned(const GameObject& object) const {
    const Member* member = MembershipOf(object);
    return member != nullptr && member->pool == this && member->spawned;
}

void ObjectPool::Forget(GameObject* object) {
    if (auto it = std::find(_active.begin(), _active.end(), object); it != _active.end())
        _active.erase(it);
    if (auto it = std::find(_idle.begin(), _idle.end(), object); it != _idle.end())
        _idle.erase(it);
}

ObjectPool::Member* ObjectPool::MembershipOf(const GameObject& object) const {
    // Also when the object is already destroyed: GetComponent would skip it then.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* member = dynamic_cast<Member*>(&object.ComponentAt(i)))
            return member;
    return nullptr;
}

}  // namespace Engine
