#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/PhysicsWorldSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerOverlaps.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine::PhysicsDetail {
namespace {

// Whether a component's most-derived type implements a listener never changes, nor where the
// listener lies within it, and most components of an object (renderers, colliders, bodies)
// implement none. Remembering both per type spares the cross-casts (and their type-name
// comparisons) on every contact.
struct ListenerTypes {
    const std::type_info* type;
    std::ptrdiff_t collision;  // offset of the listener within the component, or -1
    std::ptrdiff_t trigger;
};

template <typename Listener>
std::ptrdiff_t OffsetOf(const Component& component) {
    const auto* listener = dynamic_cast<const Listener*>(&component);
    if (listener == nullptr)
        return -1;
    return reinterpret_cast<const char*>(listener) - reinterpret_cast<const char*>(&component);
}

const ListenerTypes& TypesOf(const Component& component) {
    // Main thread only, like the whole world; grows once per component type ever seen. A small
    // table keyed by the type finds most answers at once.
    static std::vector<ListenerTypes> known;
    static std::array<int, 64> recent = [] {
        std::array<int, 64> empty{};
        empty.fill(-1);
        return empty;
    }();
    const std::type_info* type = &typeid(component);
    const std::size_t bucket = (reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size();
    const int hint = recent[bucket];
    if (hint >= 0 && known[static_cast<std::size_t>(hint)].type == type)
        return known[static_cast<std::size_t>(hint)];
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (known[i].type == type) {
            recent[bucket] = static_cast<int>(i);
            return known[i];
        }
    }
    known.push_back({type, OffsetOf<ICollisionListener>(component), OffsetOf<ITriggerListener>(component)});
    recent[bucket] = static_cast<int>(known.size() - 1);
    return known.back();
}

// The component's listener, or null: the offset found once for its type.
template <typename Listener>
Listener* ListenerOf(Component& component) {
    const ListenerTypes& types = TypesOf(component);
    const std::ptrdiff_t offset =
        std::is_same_v<Listener, ICollisionListener> ? types.collision : types.trigger;
    if (offset < 0)
        return nullptr;
    return std::launder(reinterpret_cast<Listener*>(reinterpret_cast<char*>(&component) + offset));
}

constexpr std::size_t MemoBits = 32;

// Bits of the components of `object` that implement each listener (all bits past MemoBits).
void ListeningComponents(const Engine::GameObject* object, std::uint32_t& collision, std::uint32_t& trigger) {
    collision = 0;
    trigger = 0;
    if (object == nullptr)
        return;
    if (object->ComponentCount() > MemoBits) {
        collision = trigger = ~std::uint32_t{0};
        return;
    }
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        const Component& component = object->ComponentAt(i);
        if (component.IsDestroyed())
            continue;
        const ListenerTypes& types = TypesOf(component);
        if (types.collision >= 0)
            collision |= std::uint32_t{1} << i;
        if (types.trigger >= 0)
            trigger |= std::uint32_t{1} << i;
    }
}

// Which components an object has, in order; equal signatures mean the same list, bar a collision
// of the mix, which costs a listener at most one step's events.
std::uintptr_t Signature(const Engine::GameObject* object) {
    if (object == nullptr)
        return 0;
    std::uintptr_t signature = object->ComponentCount();
    // Addresses only: reading the components themselves would cost a cache miss each. One destroyed
    // since keeps its bit, and delivery passes it by.
    for (std::size_t i = 0; i < object->ComponentCount(); ++i)
        signature =
            (signature * 0x9E3779B97F4A7C15ull) ^ reinterpret_cast<std::uintptr_t>(&object->ComponentAt(i));
    return signature;
}

}  // namespace

ContactTracker::ContactTracker(const BodyStore& bodies, const PhysicsWorldSettings& settings)
    : _bodies(bodies), _contactOffset(settings.contactOffset) {
    _unsorted.reserve(settings.expectedContacts);
    _keys.reserve(settings.expectedContacts);
    _lastUnsorted.reserve(settings.expectedContacts);
    _current.reserve(settings.expectedContacts);
    _previous.reserve(settings.expectedContacts);
    _events.reserve(settings.expectedContacts * 2);
    _memo.resize(settings.expectedBodies * 2);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, const TriggerOverlaps& triggers) {
    _unsorted.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        if (object0->getUserPointer() != &_bodies || object1->getUserPointer() != &_bodies)
            continue;
        if (manifold->getNumContacts() == 0)
            continue;
        const int body0 = object0->getUserIndex();
        const int body1 = object1->getUserIndex();
        const Body& record0 = _bodies.BodyAt(body0);
        const Body& record1 = _bodies.BodyAt(body1);
        const bool trigger = record0.kind == BodyKind::Trigger || record1.kind == BodyKind::Trigger;
        // A body of one collider names it whatever the point; compounds ask point by point.
        const int only0 = record0.childSlots.size() == 1 ? record0.childSlots.front() : -1;
        const int only1 = record1.childSlots.size() == 1 ? record1.childSlots.front() : -1;
        const glm::vec3 velocity0 = _bodies.ContactVelocity(body0);
        const glm::vec3 velocity1 = _bodies.ContactVelocity(body1);
        // Pairs found in this manifold start here; a compound may give several.
        const std::size_t first = _unsorted.size();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > _contactOffset)
                continue;
            const int slot0 =
                only0 >= 0 ? only0 : _bodies.SlotForPoint(body0, point.m_partId0, point.m_index0);
            const int slot1 =
                only1 >= 0 ? only1 : _bodies.SlotForPoint(body1, point.m_partId1, point.m_index1);
            if (slot0 < 0 || slot1 < 0)
                continue;
            const std::uint32_t id0 = _bodies.Slot(slot0).id;
            const std::uint32_t id1 = _bodies.Slot(slot1).id;
            const bool swap = id1 < id0;
            const std::uint64_t key =
                swap ? (std::uint64_t{id1} << 32 | id0) : (std::uint64_t{id0} << 32 | id1);
            Pair* pair = nullptr;
            for (std::size_t i = first; i < _unsorted.size(); ++i)
                if (_unsorted[i].key == key)
                    pair = &_unsorted[i];
            if (pair == nullptr) {
                pair = &_unsorted.emplace_back();
                pair->key = key;
                pair->slotA = swap ? slot1 : slot0;
                pair->slotB = swap ? slot0 : slot1;
                pair->trigger = trigger;
                pair->velocityA = swap ? velocity1 : velocity0;
                pair->velocityB = swap ? velocity0 : velocity1;
            }
            // Bullet's normal points from body 1 towards body 0.
            const glm::vec3 normalToA = swap ? -ToGlm(point.m_normalWorldOnB) : ToGlm(point.m_normalWorldOnB);
            pair->impulseOnA += normalToA * point.getAppliedImpulse();
            if (pair->count < Collision::MaxContacts) {
                StoredPoint& contact = pair->points[static_cast<std::size_t>(pair->count++)];
                contact.point =
                    (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
                contact.normal = normalToA;
                contact.separation = point.getDistance();
            }
        }
    }
    CollectTriggers(triggers);
    SortCurrent();
}

void ContactTracker::AddTriggerPair(int triggerSlot, int otherSlot) {
    const std::uint32_t triggerId = _bodies.Slot(triggerSlot).id;
    const std::uint32_t otherId = _bodies.Slot(otherSlot).id;
    const bool triggerFirst = triggerId < otherId;
    Pair& pair = _unsorted.emplace_back();
    pair.key = triggerFirst ? (std::uint64_t{triggerId} << 32 | otherId)
                            : (std::uint64_t{otherId} << 32 | triggerId);
    pair.slotA = triggerFirst ? triggerSlot : otherSlot;
    pair.slotB = triggerFirst ? otherSlot : triggerSlot;
    pair.trigger = true;
}

void ContactTracker::CollectTriggers(const TriggerOverlaps& triggers) {
    for (const TriggerOverlaps::SlotPair& found : triggers.Overlapping())
        AddTriggerPair(found.trigger, found.other);
    // Pairs left untested (both sides asleep) keep the overlaps they had in the last step.
    for (const TriggerOverlaps::BodyPair& untested : triggers.Untested()) {
        const Body& trigger = _bodies.BodyAt(untested.trigger);
        if (trigger.childSlots.empty())
            continue;
        const int triggerSlot = trigger.childSlots.front();
        const std::uint32_t triggerId = _bodies.Slot(triggerSlot).id;
        for (int otherSlot : _bodies.BodyAt(untested.other).childSlots) {
            const std::uint32_t otherId = _bodies.Slot(otherSlot).id;
            const std::uint64_t key = triggerId < otherId ? (std::uint64_t{triggerId} << 32 | otherId)
                                                          : (std::uint64_t{otherId} << 32 | triggerId);
            const auto found =
                std::lower_bound(_previous.begin(), _previous.end(), key,
                                 [](const Pair& pair, std::uint64_t k) { return pair.key < k; });
            if (found != _previous.end() && found->key == key)
                AddTriggerPair(triggerSlot, otherSlot);
        }
    }
}

void ContactTracker::SortCurrent() {
    // Bullet lists the pairs of a settled scene in the same order step after step: then the last
    // step's order still sorts them.
    bool sameOrder = _unsorted.size() == _lastUnsorted.size();
    for (std::size_t i = 0; sameOrder && i < _unsorted.size(); ++i)
        sameOrder = _unsorted[i].key == _lastUnsorted[i];
    if (!sameOrder) {
        _lastUnsorted.clear();
        _keys.clear();
        for (std::size_t i = 0; i < _unsorted.size(); ++i) {
            _lastUnsorted.push_back(_unsorted[i].key);
            _keys.push_back({_unsorted[i].key, static_cast<int>(i)});
        }
        std::sort(_keys.begin(), _keys.end(), [](const SortKey& a, const SortKey& b) {
            return a.key < b.key || (a.key == b.key && a.index < b.index);
        });
    }
    _current.clear();
    for (const SortKey& sortKey : _keys) {
        const Pair& pair = _unsorted[static_cast<std::size_t>(sortKey.index)];
        if (!_current.empty() && _current.back().key == pair.key) {
            // The same two colliders in two manifolds (children of compounds): one pair.
            Pair& merged = _current.back();
            merged.impulseOnA += pair.impulseOnA;
            for (int i = 0; i < pair.count && merged.count < Collision::MaxContacts; ++i)
                merged.points[static_cast<std::size_t>(merged.count++)] =
                    pair.points[static_cast<std::size_t>(i)];
            continue;
        }
        // Only the points in use are copied.
        Pair& copy = _current.emplace_back();
        copy.key = pair.key;
        copy.slotA = pair.slotA;
        copy.slotB = pair.slotB;
        copy.trigger = pair.trigger;
        copy.count = pair.count;
        for (int i = 0; i < pair.count; ++i)
            copy.points[static_cast<std::size_t>(i)] = pair.points[static_cast<std::size_t>(i)];
        copy.impulseOnA = pair.impulseOnA;
        copy.velocityA = pair.velocityA;
        copy.velocityB = pair.velocityB;
    }
}

void ContactTracker::Diff() {
    _events.clear();
    std::size_t p = 0;
    std::size_t c = 0;
    while (p < _previous.size() || c < _current.size()) {
        if (c == _current.size() || (p < _previous.size() && _previous[p].key < _current[c].key)) {
            _events.push_back({Phase::Exit, &_previous[p++]});
        } else if (p == _previous.size() || _current[c].key < _previous[p].key) {
            _events.push_back({Phase::Enter, &_current[c++]});
        } else {
            _events.push_back({Phase::Stay, &_current[c++]});
            ++p;
        }
    }
    // Swapping moves no pair, so the events still point at theirs; the pairs that ended stay in
    // _current until the next step collects.
    _previous.swap(_current);
}

void ContactTracker::Clear() {
    _lastUnsorted.clear();
    _keys.clear();
    _previous.clear();
    _current.clear();
    _events.clear();
}

void ContactTracker::Deliver(std::uint64_t step) {
    for (std::size_t e = 0; e < _events.size(); ++e) {
        DeliverSide(_events[e], true, step);
        DeliverSide(_events[e], false, step);
    }
}

const ContactTracker::ListenerMemo& ContactTracker::Listeners(int slot, std::uint64_t step) {
    if (static_cast<std::size_t>(slot) >= _memo.size())
        _memo.resize(std::max(_memo.size() * 2, static_cast<std::size_t>(slot) + 1));
    ListenerMemo& memo = _memo[static_cast<std::size_t>(slot)];
    if (memo.step == step)
        return memo;
    const ColliderSlot& self = _bodies.Slot(slot);
    const Engine::GameObject* own = self.collider != nullptr ? &self.collider->GameObject() : nullptr;
    const Engine::GameObject* body = self.rigidbody != nullptr ? &self.rigidbody->GameObject() : nullptr;
    if (body == own)
        body = nullptr;
    memo.step = step;
    const Engine::GameObject* objects[2] = {own, body};
    // The same registration on the same components as when last found: the answer stands.
    bool same = memo.slotId == self.id;
    std::uintptr_t signatures[2];
    for (std::size_t t = 0; t < 2; ++t) {
        signatures[t] = Signature(objects[t]);
        same = same && signatures[t] == memo.targets[t].signature;
    }
    if (same)
        return memo;
    memo.slotId = self.id;
    for (std::size_t t = 0; t < 2; ++t) {
        TargetMemo& target = memo.targets[t];
        ListeningComponents(objects[t], target.collision, target.trigger);
        target.count = objects[t] != nullptr ? objects[t]->ComponentCount() : 0;
        target.signature = signatures[t];
    }
    memo.collision = (memo.targets[0].collision | memo.targets[1].collision) != 0;
    memo.trigger = (memo.targets[0].trigger | memo.targets[1].trigger) != 0;
    return memo;
}

void ContactTracker::DeliverSide(const Event& event, bool sideA, std::uint64_t step) {
    const Pair& pair = *event.pair;
    const bool ended = event.phase == Phase::Exit;
    const int selfIndex = sideA ? pair.slotA : pair.slotB;
    const int otherIndex = sideA ? pair.slotB : pair.slotA;
    const std::uint32_t selfId = sideA ? static_cast<std::uint32_t>(pair.key >> 32)
                                       : static_cast<std::uint32_t>(pair.key & 0xFFFFFFFFu);
    const std::uint32_t otherId = sideA ? static_cast<std::uint32_t>(pair.key & 0xFFFFFFFFu)
                                        : static_cast<std::uint32_t>(pair.key >> 32);
    // Slots live until the step after they retire, so these hold; the ids guard anyway.
    const ColliderSlot& self = _bodies.Slot(selfIndex);
    const ColliderSlot& other = _bodies.Slot(otherIndex);
    // A collider that left hears nothing more about its old contacts, even if its object is back
    // in play (a pooled object); only the side still registered is told.
    if (self.id != selfId || other.id != otherId || !self.live || self.collider == nullptr ||
        other.collider == nullptr)
        return;
    const ListenerMemo& memo = Listeners(selfIndex, step);
    if (pair.trigger ? !memo.trigger : !memo.collision)
        return;

    Collider* otherCollider = other.collider;
    // One record reused for every callback (nothing nests: the world cannot step from a callback);
    // contacts past the count are left zero, as in a new one.
    Collision& collision = _collision;
    if (!pair.trigger) {
        collision.collider = otherCollider;
        collision.rigidbody = other.rigidbody;
        collision.gameObject =
            other.rigidbody != nullptr ? &other.rigidbody->GameObject() : &otherCollider->GameObject();
        const float sign = sideA ? 1.0f : -1.0f;
        collision.relativeVelocity =
            sideA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
        // An exit has no points and no impulse any more.
        collision.impulse = ended ? glm::vec3(0.0f) : pair.impulseOnA * sign;
        collision.contactCount = ended ? 0 : pair.count;
        // Field by field into the record: a copy on the stack patched and then moved would be read
        // back whole right after its narrower writes, which stalls the loads.
        for (int i = 0; i < collision.contactCount; ++i) {
            const StoredPoint& from = pair.points[static_cast<std::size_t>(i)];
            ContactPoint& to = collision.contacts[static_cast<std::size_t>(i)];
            to.point = from.point;
            to.normal = from.normal * sign;
            to.separation = from.separation;
        }
        for (int i = collision.contactCount; i < _collisionContactsUsed; ++i)
            collision.contacts[static_cast<std::size_t>(i)] = ContactPoint();
        _collisionContactsUsed = collision.contactCount;
    }

    Engine::GameObject* targets[2] = {&self.collider->GameObject(),
                                      self.rigidbody != nullptr ? &self.rigidbody->GameObject() : nullptr};
    if (targets[1] == targets[0])
        targets[1] = nullptr;
    for (std::size_t t = 0; t < 2; ++t) {
        Engine::GameObject* target = targets[t];
        if (target == nullptr)
            continue;
        const TargetMemo& known = memo.targets[t];
        const std::uint32_t listening = pair.trigger ? known.trigger : known.collision;
        // Indexes, not iterators, and the slot checked again after each call: a callback may add
        // components or take this collider out of the world.
        for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
            const bool sameComponents = target->ComponentCount() == known.count && i < MemoBits;
            if (sameComponents && (listening >> i & 1u) == 0)
                continue;
            if (!_bodies.Slot(selfIndex).live || _bodies.Slot(otherIndex).collider == nullptr)
                return;
            Component& component = target->ComponentAt(i);
            if (!component.IsActiveAndEnabled())
                continue;
            Invoke(component, event.phase, pair.trigger ? nullptr : &collision, otherCollider);
        }
    }
}

void ContactTracker::Invoke(Component& component, Phase phase, const Collision* collision, Collider* other) {
    try {
        if (collision != nullptr) {
            ICollisionListener* listener = ListenerOf<ICollisionListener>(component);
            if (listener == nullptr)
                return;
            switch (phase) {
                case Phase::Enter:
                    listener->OnCollisionEnter(*collision);
                    break;
                case Phase::Stay:
                    listener->OnCollisionStay(*collision);
                    break;
                case Phase::Exit:
                    listener->OnCollisionExit(*collision);
                    break;
            }
        } else {
            ITriggerListener* listener = ListenerOf<ITriggerListener>(component);
            if (listener == nullptr)
                return;
            switch (phase) {
                case Phase::Enter:
                    listener->OnTriggerEnter(*other);
                    break;
                case Phase::Stay:
                    listener->OnTriggerStay(*other);
                    break;
                case Phase::Exit:
                    listener->OnTriggerExit(*other);
                    break;
            }
        }
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} on \"{1}\" failed in a physics callback: {2}", component.TypeName(),
                         component.GameObject().Name(), error.what());
    } catch (...) {
        Log::ErrorFormat("{0} on \"{1}\" failed in a physics callback", component.TypeName(),
                         component.GameObject().Name());
    }
}

}  // namespace Engine::PhysicsDetail
