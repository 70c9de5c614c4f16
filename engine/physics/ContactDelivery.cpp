#include "engine/physics/detail/ContactDelivery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyStore.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace Engine::PhysicsDetail {

ContactDelivery::ContactDelivery(const BodyStore& bodies, ListenerCache& listeners)
    : _bodies(bodies), _listeners(listeners) {}

void ContactDelivery::Deliver(const std::vector<ContactEvent>& events, std::uint64_t listenersSeen) {
    // Which sides an event is for: a lasting pair's listening sides are known from the diff.
    const auto sides = [](const ContactEvent& event) -> unsigned {
        return event.phase == ContactPhase::Stay ? event.pair->StayListeners() : 3u;
    };
    for (std::size_t e = 0; e < events.size(); ++e) {
        // What the events a few ahead will read is asked for now, in two hops (their slots and
        // memos, then the listening components): Bullet's step has pushed it out of the cache.
        if (e + PrefetchDistance < events.size()) {
            const ContactEvent& ahead = events[e + PrefetchDistance];
            const unsigned to = sides(ahead);
            if (ahead.pair->detail >= 0)
                Prefetch(&ahead.buffer->details[static_cast<std::size_t>(ahead.pair->detail)]);
            for (unsigned side = 0; side < 2; ++side) {
                const int slot = side == 0 ? ahead.pair->slotA : ahead.pair->slotB;
                if ((to >> side & 1u) == 0)
                    continue;
                Prefetch(&_bodies.Slot(slot));
                if (const ListenerCache::Memo* memo = _listeners.Peek(slot))
                    Prefetch(memo);
            }
        }
        if (e + 1 < events.size()) {
            const ContactEvent& next = events[e + 1];
            const unsigned to = sides(next);
            for (unsigned side = 0; side < 2; ++side) {
                const ListenerCache::Memo* memo =
                    _listeners.Peek(side == 0 ? next.pair->slotA : next.pair->slotB);
                if ((to >> side & 1u) != 0 && memo != nullptr && memo->entryCount > 0) {
                    Prefetch(memo->entries[0].component);
                    Prefetch(memo->entries[0].object);
                }
            }
        }
        const ContactEvent& event = events[e];
        const unsigned to = sides(event);
        if ((to & 1u) != 0)
            DeliverSide(event, true, listenersSeen);
        if ((to & 2u) != 0)
            DeliverSide(event, false, listenersSeen);
    }
}

void ContactDelivery::DeliverSide(const ContactEvent& event, bool sideA, std::uint64_t listenersSeen) {
    const ContactPair& pair = *event.pair;
    const bool ended = event.phase == ContactPhase::Exit;
    const bool stay = event.phase == ContactPhase::Stay;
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
    const ListenerCache::Memo& memo = _listeners.Of(selfIndex);
    if (!memo.any[(pair.IsTrigger() ? 1u : 0u) + (stay ? 2u : 0u)])
        return;

    Collider* otherCollider = other.collider;
    // One record reused for every callback (nothing nests: the world cannot step from a callback);
    // contacts past the count are left zero, as in a new one.
    Collision& collision = _collision;
    if (!pair.IsTrigger()) {
        collision.collider = otherCollider;
        collision.rigidbody = other.rigidbody;
        collision.gameObject =
            other.rigidbody != nullptr ? &other.rigidbody->GameObject() : &otherCollider->GameObject();
        const float sign = sideA ? 1.0f : -1.0f;
        // A pair nobody heard of in its last step ends with its bodies' velocities of this step.
        static const PairDetail none;
        const PairDetail& detail =
            pair.detail >= 0 ? event.buffer->details[static_cast<std::size_t>(pair.detail)] : none;
        const glm::vec3 velocityA = pair.manifold != nullptr ? SlotVelocity(pair.slotA) : detail.velocityA;
        const glm::vec3 velocityB = pair.manifold != nullptr ? SlotVelocity(pair.slotB) : detail.velocityB;
        collision.relativeVelocity = sideA ? velocityB - velocityA : velocityA - velocityB;
        // An exit has no points and no impulse any more.
        collision.impulse = ended ? glm::vec3(0.0f) : detail.impulseOnA * sign;
        collision.contactCount = ended ? 0 : pair.count;
        // Field by field into the record: a copy on the stack patched and then moved would be read
        // back whole right after its narrower writes, which stalls the loads.
        for (int i = 0; i < collision.contactCount; ++i) {
            const StoredPoint& from = event.buffer->points[static_cast<std::size_t>(detail.firstPoint + i)];
            ContactPoint& to = collision.contacts[static_cast<std::size_t>(i)];
            to.point = from.point;
            to.normal = from.normal * sign;
            to.separation = from.separation;
        }
        for (int i = collision.contactCount; i < _collisionContactsUsed; ++i)
            collision.contacts[static_cast<std::size_t>(i)] = ContactPoint();
        _collisionContactsUsed = collision.contactCount;
    }

    const std::size_t kind = (pair.IsTrigger() ? 1u : 0u) + (stay ? 2u : 0u);
    if (memo.overflow) {
        DeliverByWalking(event, selfIndex, otherIndex, memo, 0, 0);
        return;
    }
    const std::uint64_t generation = memo.components;
    // For a lasting pair, the listeners the diff found wanting it, while the memo is the one it saw.
    const std::uint8_t wanted =
        stay && generation == listenersSeen ? pair.stayEntries[sideA ? 0 : 1] : std::uint8_t{0xFF};
    for (std::size_t e = 0; e < memo.entryCount; ++e) {
        const ListenerCache::Entry entry = memo.entries[e];
        if ((entry.kinds >> kind & 1u) == 0 || (wanted >> e & 1u) == 0)
            continue;
        // The slot checked again before each call: a callback may take this collider out of the world.
        if (!_bodies.Slot(selfIndex).live || _bodies.Slot(otherIndex).collider == nullptr)
            return;
        if (!entry.component->IsActiveAndEnabled())
            continue;
        Invoke(*entry.component, entry.listeners, event.phase, pair.IsTrigger() ? nullptr : &_collision,
               otherCollider);
        // A callback added or removed components: the rest are found on the objects themselves.
        if (_bodies.ComponentListGeneration() != generation) {
            DeliverByWalking(event, selfIndex, otherIndex, memo, entry.target, entry.index + 1u);
            return;
        }
    }
}

void ContactDelivery::DeliverByWalking(const ContactEvent& event, int selfIndex, int otherIndex,
                                       const ListenerCache::Memo& memo, std::size_t firstTarget,
                                       std::size_t firstIndex) {
    const ContactPair& pair = *event.pair;
    const bool stay = event.phase == ContactPhase::Stay;
    const ColliderSlot& self = _bodies.Slot(selfIndex);
    if (!self.live || self.collider == nullptr || _bodies.Slot(otherIndex).collider == nullptr)
        return;
    Collider* otherCollider = _bodies.Slot(otherIndex).collider;
    Engine::GameObject* targets[2] = {&self.collider->GameObject(),
                                      self.rigidbody != nullptr ? &self.rigidbody->GameObject() : nullptr};
    if (targets[1] == targets[0])
        targets[1] = nullptr;
    for (std::size_t t = firstTarget; t < 2; ++t) {
        Engine::GameObject* target = targets[t];
        if (target == nullptr)
            continue;
        const ListenerCache::TargetMemo& known = memo.targets[t];
        const std::uint32_t listening = pair.IsTrigger() ? (stay ? known.triggerStay : known.trigger)
                                                         : (stay ? known.collisionStay : known.collision);
        // Indexes, not iterators, and the slot checked again after each call: a callback may add
        // components or take this collider out of the world.
        for (std::size_t i = t == firstTarget ? firstIndex : 0; i < target->ComponentCount(); ++i) {
            const bool sameComponents =
                target->ComponentCount() == known.count && i < ListenerCache::MemoBits;
            if (sameComponents && (listening >> i & 1u) == 0)
                continue;
            if (!_bodies.Slot(selfIndex).live || _bodies.Slot(otherIndex).collider == nullptr)
                return;
            Component& component = target->ComponentAt(i);
            if (!component.IsActiveAndEnabled())
                continue;
            Invoke(component, {}, event.phase, pair.IsTrigger() ? nullptr : &_collision, otherCollider);
        }
    }
}

void ContactDelivery::Invoke(Component& component, const ListenerCache::KnownListeners& known,
                             ContactPhase phase, const Collision* collision, Collider* other) {
    try {
        if (collision != nullptr) {
            ICollisionListener* listener = known.collision != nullptr
                                               ? known.collision
                                               : ListenerCache::ListenerOf<ICollisionListener>(component);
            if (listener == nullptr)
                return;
            switch (phase) {
                case ContactPhase::Enter:
                    listener->OnCollisionEnter(*collision);
                    break;
                case ContactPhase::Stay:
                    // Only a type that declared lasting contacts hears them: the memo's entries are
                    // such, a walk over an object's components meets the others too.
                    if (known.collision != nullptr || ListenerCache::TypesOf(component).collisionStay)
                        static_cast<ICollisionStayListener*>(listener)->OnCollisionStay(*collision);
                    break;
                case ContactPhase::Exit:
                    listener->OnCollisionExit(*collision);
                    break;
            }
        } else {
            ITriggerListener* listener = known.trigger != nullptr
                                             ? known.trigger
                                             : ListenerCache::ListenerOf<ITriggerListener>(component);
            if (listener == nullptr)
                return;
            switch (phase) {
                case ContactPhase::Enter:
                    listener->OnTriggerEnter(*other);
                    break;
                case ContactPhase::Stay:
                    if (known.trigger != nullptr || ListenerCache::TypesOf(component).triggerStay)
                        static_cast<ITriggerStayListener*>(listener)->OnTriggerStay(*other);
                    break;
                case ContactPhase::Exit:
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

glm::vec3 ContactDelivery::SlotVelocity(int slot) const {
    const ColliderSlot& record = _bodies.Slot(slot);
    return record.body >= 0 ? _bodies.ContactVelocity(record.body) : glm::vec3(0.0f);
}

}  // namespace Engine::PhysicsDetail
