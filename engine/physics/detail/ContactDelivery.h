#pragma once

#include "engine/physics/Collision.h"
#include "engine/physics/detail/ContactPairs.h"
#include "engine/physics/detail/ListenerCache.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {
class Collider;
class Component;
}  // namespace Engine

namespace Engine::PhysicsDetail {

class BodyStore;

// Calls the listeners of both sides of each event, side A first. The event list is a snapshot:
// callbacks may change anything, so the slots are checked again before every call, and a callback
// that adds or removes components sends the rest of its side to a walk over the objects.
class ContactDelivery {
public:
    ContactDelivery(const BodyStore& bodies, ListenerCache& listeners);

    // `listenersSeen`: the generation the diff found the lasting pairs' listeners for.
    void Deliver(const std::vector<ContactEvent>& events, std::uint64_t listenersSeen);

private:
    void DeliverSide(const ContactEvent& event, bool sideA, std::uint64_t listenersSeen);
    // The listeners of one side by walking its objects' components from (target, index) on.
    void DeliverByWalking(const ContactEvent& event, int selfIndex, int otherIndex,
                          const ListenerCache::Memo& memo, std::size_t target, std::size_t index);
    void Invoke(Component& component, const ListenerCache::KnownListeners& known, ContactPhase phase,
                const Collision* collision, Collider* other);
    glm::vec3 SlotVelocity(int slot) const;

    const BodyStore& _bodies;
    ListenerCache& _listeners;
    Collision _collision;  // what the callbacks of one side are handed
    int _collisionContactsUsed = 0;
};

}  // namespace Engine::PhysicsDetail
