#pragma once

#include "engine/physics/detail/ContactPairs.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::PhysicsDetail {

class BodyStore;
class ContactCollector;
class ListenerCache;

// Compares a step's sorted pairs with the last step's: a pair new in this step begins, one gone
// ends, one in both lasts and is an event only for a side with a listener that wants lasting
// contacts. Events come in key order.
class ContactDiff {
public:
    ContactDiff(const BodyStore& bodies, ListenerCache& listeners, std::size_t expectedContacts);

    void Diff(ContactCollector& pairs);
    void Clear() { _events.clear(); }

    const std::vector<ContactEvent>& Events() const { return _events; }
    // The scene's component-list generation the last diff saw: the lasting pairs' listening
    // entries hold for memos of that generation.
    std::uint64_t ListenersSeen() const { return _diffComponents; }

private:
    void FindStayListeners(ContactPair& pair);
    std::uint8_t StayEntries(int slot, int otherSlot, bool trigger);

    const BodyStore& _bodies;
    ListenerCache& _listeners;
    std::vector<ContactEvent> _events;
    std::uint64_t _diffComponents = ~std::uint64_t{0};
};

}  // namespace Engine::PhysicsDetail
