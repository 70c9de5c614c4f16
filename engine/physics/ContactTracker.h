#pragma once

#include "engine/physics/Collision.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

class btCollisionDispatcher;
class btPersistentManifold;
class btManifoldPoint;

class btCollisionObject;

namespace Engine {
class Component;
class GameObject;
class ICollisionListener;
class ITriggerListener;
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
    void Deliver();
    // Pairs that end without a step (the world is going away): forgotten, no callbacks.
    void Clear();

    std::size_t PairCount() const { return _buffers[_now].order.size(); }

private:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    // A contact point as kept between steps.
    struct StoredPoint {
        glm::vec3 point;
        glm::vec3 normal;  // from B towards A
        float separation;
    };
    // Small on purpose (half a cache line): a settled level has a pair per object and per trigger
    // around it, written, sorted and compared every step. What only a pair somebody hears of needs
    // (points, velocities, impulse) lies in its buffer's details.
    struct Pair {
        std::uint64_t key = 0;  // lower id << 32 | higher id
        // While set, the points and velocities are still in this manifold and its bodies (a pair of
        // two one-collider bodies): they are read only for a pair some listener will hear of.
        const btPersistentManifold* manifold = nullptr;
        int slotA = -1;  // the lower id's side
        int slotB = -1;
        int detail = -1;  // in its buffer's details; -1: no points, velocities or impulse
        std::uint8_t count = 0;
        std::uint8_t flags = 0;  // Trigger, Swap
        // Per side, which of its memo's listeners want lasting contacts (bit i for entry i), as
        // found when the diff last looked: those whose layers of interest hold the other side's
        // object.
        std::array<std::uint8_t, 2> stayEntries{};

        static constexpr std::uint8_t Trigger = 1;
        static constexpr std::uint8_t Swap = 2;  // the manifold's body 0 is side B
        bool IsTrigger() const { return (flags & Trigger) != 0; }
        bool Swapped() const { return (flags & Swap) != 0; }
        // Bit 0: side A wants lasting contacts, bit 1: side B.
        unsigned StayListeners() const { return (stayEntries[0] != 0 ? 1u : 0u) | (stayEntries[1] != 0 ? 2u : 0u); }
    };
    static_assert(sizeof(Pair) == 32, "two pairs to a cache line");
    struct PairDetail {
        glm::vec3 impulseOnA{0.0f};
        glm::vec3 velocityA{0.0f};
        glm::vec3 velocityB{0.0f};
        int firstPoint = 0;  // its points lie together in the buffer's points
    };
    struct SortKey {
        std::uint64_t key;
        int index;
    };
    // One step's pairs as Bullet listed them, their points, and their order by key with the pairs
    // of one key merged into the first. Two buffers take turns, so the last step's pairs stay where
    // they are while this step's are found: nothing is copied from one step to the next.
    struct Buffer {
        std::vector<Pair> pairs;
        std::vector<PairDetail> details;
        std::vector<StoredPoint> points;
        std::vector<SortKey> order;
    };
    // Points into the two buffers, which stay as they are until the next Collect.
    struct Event {
        Phase phase;
        const Pair* pair;
        const Buffer* buffer;  // whose points the pair's are
    };
    // Which components of a slot's objects (its collider's, then its body's) listen, found again
    // when any object's components change or a listener type turns out to ignore lasting contacts:
    // bit i stands for component i. An object whose component count has changed since, or that has
    // more components than bits, has all of them tried.
    struct TargetMemo {
        std::uint32_t collision = 0;
        std::uint32_t trigger = 0;
        std::uint32_t collisionStay = 0;  // of those, the ones that want lasting contacts
        std::uint32_t triggerStay = 0;
        std::size_t count = 0;
    };
    // A listening component as found: where it is (target object, index) and which kinds of event
    // it hears (bit k for kind k: collision, trigger, lasting collision, lasting overlap).
    // A component's listener interfaces, when already found (null: found at the call).
    struct KnownListeners {
        ICollisionListener* collision = nullptr;
        ITriggerListener* trigger = nullptr;
    };
    struct ListenerEntry {
        Component* component = nullptr;
        const Engine::GameObject* object = nullptr;  // its object, which listeners usually read too
        KnownListeners listeners;
        std::uint8_t target = 0;
        std::uint8_t index = 0;
        std::uint8_t kinds = 0;
    };
    static constexpr std::size_t MemoEntries = 4;
    struct ListenerMemo {
        std::uint64_t components = 0;  // the scene's component lists' generation it was found for
        std::uint32_t slotId = 0;      // the registration it was found for
        bool found = false;
        // More listeners than entries (or components than bits): delivered by walking the objects.
        bool overflow = false;
        std::uint8_t entryCount = 0;
        std::array<bool, 4> any{};  // per kind
        // While no component list has changed, the listeners are called straight from here.
        std::array<ListenerEntry, MemoEntries> entries{};
        std::array<TargetMemo, 2> targets{};
    };

    Buffer& Now() { return _buffers[_now]; }
    Buffer& Then() { return _buffers[1 - _now]; }
    void CollectManifold(const btPersistentManifold& manifold);
    static void PrefetchManifold(const btPersistentManifold& manifold);
    static void PrefetchObjects(const btPersistentManifold& manifold);
    void CollectTriggers(const TriggerOverlaps& triggers);
    void AddTriggerPair(int triggerSlot, int otherSlot, std::uint32_t triggerId, std::uint32_t otherId);
    Pair& NewPair(std::uint64_t key, int slotA, int slotB, bool trigger);
    // The pair's details, made (in this step's buffer) if it has none yet.
    PairDetail& DetailOf(Pair& pair);
    void AddPoint(Pair& pair, PairDetail& detail, const btManifoldPoint& point, bool swap);
    void SortCurrent();
    void FindStayListeners(Pair& pair);
    std::uint8_t StayEntries(int slot, int otherSlot, bool trigger);
    void Merge(Pair& into, Pair& from);
    void Materialize(Pair& pair);
    void DeliverSide(const Event& event, bool sideA);
    // The listeners of one side by walking its objects' components from (target, index) on.
    void DeliverByWalking(const Event& event, int selfIndex, int otherIndex, const ListenerMemo& memo,
                          std::size_t target, std::size_t index);
    const ListenerMemo& Listeners(int slot);
    void Invoke(Component& component, const KnownListeners& known, Phase phase, const Collision* collision,
                Collider* other);
    glm::vec3 VelocityOf(const btCollisionObject& object, int body) const;
    glm::vec3 SlotVelocity(int slot) const;

    const BodyStore& _bodies;
    float _contactOffset;
    std::array<Buffer, 2> _buffers;
    int _now = 0;                      // the buffer of the step just collected
    std::vector<SortKey> _permutation;  // the last sort, kept while Bullet's order holds
    bool _sameAsLast = false;           // this step's pairs are the last step's, in the same order
    std::vector<Event> _events;
    std::uint64_t _diffComponents = ~std::uint64_t{0};  // the generation the last diff saw
    std::vector<ListenerMemo> _memo;
    Collision _collision;  // what the callbacks of one side are handed
    int _collisionContactsUsed = 0;
};

}  // namespace Engine::PhysicsDetail
