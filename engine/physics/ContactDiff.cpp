#include "engine/physics/detail/ContactDiff.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyStore.h"
#include "engine/physics/detail/ContactCollector.h"
#include "engine/physics/detail/ListenerCache.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::PhysicsDetail {

ContactDiff::ContactDiff(const BodyStore& bodies, ListenerCache& listeners, std::size_t expectedContacts)
    : _bodies(bodies), _listeners(listeners) {
    _events.reserve(expectedContacts * 2);
}

void ContactDiff::Diff(ContactCollector& pairs) {
    _events.clear();
    ContactBuffer& previousBuffer = pairs.Then();
    ContactBuffer& currentBuffer = pairs.Now();
    const std::vector<SortKey>& previous = previousBuffer.order;
    const std::vector<SortKey>& current = currentBuffer.order;
    // Which sides of a lasting pair want to hear of it carries over from the last step unless some
    // object's components changed since: most lasting pairs (a resting object on the floor,
    // everything inside the play area) then cost nothing.
    const std::uint64_t components = _bodies.ComponentListGeneration();
    const bool sameListeners = components == _diffComponents;
    // The manifolds are still as Bullet left them: the points of the pairs that will be heard of
    // are read now.
    const auto event = [&pairs](ContactPhase phase, const ContactBuffer& buffer, ContactPair& pair) {
        if (phase != ContactPhase::Exit)
            pairs.Materialize(pair);
        return ContactEvent{phase, &pair, &buffer};
    };
    if (pairs.SameAsLast() && sameListeners) {
        // Every pair lasts, and pair i is the one it was (same key at the same place): who listens
        // carries over in one sweep, and only the pairs somebody listens to are looked up in order.
        std::size_t heard = 0;
        const std::size_t count = currentBuffer.pairs.size();
        for (std::size_t i = 0; i < count; ++i) {
            ContactPair& pair = currentBuffer.pairs[i];
            const ContactPair& before = previousBuffer.pairs[i];
            pair.stayEntries = before.stayEntries;
            heard += pair.StayListeners() != 0 ? 1u : 0u;
        }
        for (std::size_t i = 0; heard > 0 && i < current.size(); ++i) {
            ContactPair& pair = currentBuffer.pairs[static_cast<std::size_t>(current[i].index)];
            if (pair.StayListeners() != 0) {
                _events.push_back(event(ContactPhase::Stay, currentBuffer, pair));
                --heard;
            }
        }
        _diffComponents = components;
        return;
    }
    std::size_t p = 0;
    std::size_t c = 0;
    while (p < previous.size() || c < current.size()) {
        if (c == current.size() || (p < previous.size() && previous[p].key < current[c].key)) {
            ContactPair& pair = previousBuffer.pairs[static_cast<std::size_t>(previous[p++].index)];
            _events.push_back(event(ContactPhase::Exit, previousBuffer, pair));
        } else if (p == previous.size() || current[c].key < previous[p].key) {
            ContactPair& pair = currentBuffer.pairs[static_cast<std::size_t>(current[c++].index)];
            FindStayListeners(pair);
            _events.push_back(event(ContactPhase::Enter, currentBuffer, pair));
        } else {
            ContactPair& pair = currentBuffer.pairs[static_cast<std::size_t>(current[c++].index)];
            const ContactPair& before = previousBuffer.pairs[static_cast<std::size_t>(previous[p++].index)];
            if (sameListeners) {
                pair.stayEntries = before.stayEntries;
            } else {
                FindStayListeners(pair);
            }
            if (pair.StayListeners() != 0)
                _events.push_back(event(ContactPhase::Stay, currentBuffer, pair));
        }
    }
    _diffComponents = components;
}

void ContactDiff::FindStayListeners(ContactPair& pair) {
    pair.stayEntries[0] = StayEntries(pair.slotA, pair.slotB, pair.IsTrigger());
    pair.stayEntries[1] = StayEntries(pair.slotB, pair.slotA, pair.IsTrigger());
}

std::uint8_t ContactDiff::StayEntries(int slot, int otherSlot, bool trigger) {
    const ListenerCache::Memo& memo = _listeners.Of(slot);
    if (!memo.any[trigger ? 3u : 2u])
        return 0;
    if (memo.overflow)
        return 0xFF;
    const ColliderSlot& other = _bodies.Slot(otherSlot);
    const Engine::GameObject* otherObject =
        other.rigidbody != nullptr ? &other.rigidbody->GameObject()
                                   : (other.collider != nullptr ? &other.collider->GameObject() : nullptr);
    std::uint8_t entries = 0;
    for (std::size_t e = 0; e < memo.entryCount; ++e) {
        const ListenerCache::Entry& entry = memo.entries[e];
        if ((entry.kinds >> (trigger ? 3u : 2u) & 1u) == 0)
            continue;
        // A collision listener may want lasting contacts with some layers only.
        if (!trigger && otherObject != nullptr && entry.listeners.collision != nullptr &&
            !static_cast<const ICollisionStayListener*>(entry.listeners.collision)
                 ->StayLayers()
                 .Contains(otherObject->Layer()))
            continue;
        entries |= static_cast<std::uint8_t>(1u << e);
    }
    return entries;
}

}  // namespace Engine::PhysicsDetail
