#pragma once

#include "engine/physics/Collision.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

class btCollisionDispatcher;

namespace Engine {
class Component;
struct PhysicsWorldSettings;
}  // namespace Engine

namespace Engine::PhysicsDetail {

class BodyStore;
class TriggerOverlaps;

// Turns Bullet's contact manifolds into begin / stay / end callbacks. After each step it lists the
// collider pairs that touch (keyed by the two registration ids, so nothing hinges on a pointer that
// may die), compares the sorted list with the previous step's, and calls the listeners of both
// sides in key order. Every table is flat, sized once and reused, so a steady step allocates
// nothing here.
//
// A collider that leaves the world (disabled, deactivated, destroyed, returned to a pool) simply
// stops appearing: its pairs end in the next step's diff, and the side still registered hears the
// exit, naming the one that left as long as its component exists. The side that left hears nothing
// more about those contacts, even when its object is already back in play. A component that has
// been freed is never called or named.
class ContactTracker {
public:
    ContactTracker(const BodyStore& bodies, const PhysicsWorldSettings& settings);

    // The pairs touching after the step just taken: Bullet's manifolds, and the trigger overlaps
    // decided without them.
    void Collect(btCollisionDispatcher& dispatcher, const TriggerOverlaps& triggers);
    // Enter / stay / exit events from the previous step's pairs to these.
    void Diff();
    // Calls the listeners. The event list is a snapshot: callbacks may change anything.
    void Deliver(std::uint64_t step);
    // Pairs that end without a step (the world is going away): forgotten, no callbacks.
    void Clear();

    std::size_t PairCount() const { return _previous.size(); }

private:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    // A contact point as kept between steps. Only the first `count` of a pair are ever written or
    // read, so the rest are left unset rather than cleared for every pair of every step.
    struct StoredPoint {
        glm::vec3 point;
        glm::vec3 normal;  // from B towards A
        float separation;
    };
    struct Pair {
        Pair() {}               // NOLINT: user-provided, so that the points are not zeroed on construction
        std::uint64_t key = 0;  // lower id << 32 | higher id
        int slotA = -1;         // the lower id's side
        int slotB = -1;
        bool trigger = false;
        int count = 0;
        std::array<StoredPoint, Collision::MaxContacts> points;
        glm::vec3 impulseOnA{0.0f};
        glm::vec3 velocityA{0.0f};
        glm::vec3 velocityB{0.0f};
    };
    // Points into _previous or _current, which stay as they are until the next Collect.
    struct Event {
        Phase phase;
        const Pair* pair;
    };
    struct SortKey {
        std::uint64_t key;
        int index;
    };
    // Which components of a slot's objects (its collider's, then its body's) listen, checked once
    // per step and found again when their components change: bit i stands for component i. An object whose
    // component count has changed since, or that has more components than bits, has all of them tried.
    struct TargetMemo {
        std::uint32_t collision = 0;
        std::uint32_t trigger = 0;
        std::size_t count = 0;
        std::uintptr_t signature = 0;  // of the components it was found for
    };
    struct ListenerMemo {
        std::uint64_t step = 0;
        std::uint32_t slotId = 0;  // the registration it was found for
        bool collision = false;
        bool trigger = false;
        std::array<TargetMemo, 2> targets{};
    };

    void CollectTriggers(const TriggerOverlaps& triggers);
    void AddTriggerPair(int triggerSlot, int otherSlot);
    void SortCurrent();
    void DeliverSide(const Event& event, bool sideA, std::uint64_t step);
    const ListenerMemo& Listeners(int slot, std::uint64_t step);
    static void Invoke(Component& component, Phase phase, const Collision* collision, Collider* other);

    const BodyStore& _bodies;
    float _contactOffset;
    std::vector<Pair> _unsorted;
    std::vector<SortKey> _keys;
    std::vector<std::uint64_t> _lastUnsorted;  // the keys of the last step, as they came
    std::vector<Pair> _current;
    std::vector<Pair> _previous;
    std::vector<Event> _events;
    std::vector<ListenerMemo> _memo;
    Collision _collision;  // what the callbacks of one side are handed
    int _collisionContactsUsed = 0;
};

}  // namespace Engine::PhysicsDetail
