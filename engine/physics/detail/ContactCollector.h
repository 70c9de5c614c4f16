#pragma once

#include "engine/physics/detail/ContactPairs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class btCollisionDispatcher;
class btCollisionObject;
class btManifoldPoint;
class btPersistentManifold;

namespace Engine {
struct PhysicsWorldSettings;
}

namespace Engine::PhysicsDetail {

class BodyStore;
class TriggerOverlaps;

// Lists the collider pairs that touch after a step, keyed by the two registration ids (so nothing
// hinges on a pointer that may die), from Bullet's manifolds and the trigger overlaps decided
// without them, and sorts them by key. Two buffers take turns: the last step's pairs stay where they
// are for the diff. Every table is sized once and reused.
class ContactCollector {
public:
    ContactCollector(const BodyStore& bodies, const PhysicsWorldSettings& settings);

    void Collect(btCollisionDispatcher& dispatcher, const TriggerOverlaps& triggers);
    // Reads the points and velocities of a pair still pointing at its manifold (one somebody will
    // hear of), into this step's buffer.
    void Materialize(ContactPair& pair);
    // Pairs forgotten, as if no step had been taken.
    void Clear();

    ContactBuffer& Now() { return _buffers[_now]; }
    ContactBuffer& Then() { return _buffers[1 - _now]; }
    const ContactBuffer& Now() const { return _buffers[_now]; }
    // This step's pairs are the last step's, in the same order.
    bool SameAsLast() const { return _sameAsLast; }

private:
    void CollectManifold(const btPersistentManifold& manifold);
    static void PrefetchManifold(const btPersistentManifold& manifold);
    static void PrefetchObjects(const btPersistentManifold& manifold);
    void CollectTriggers(const TriggerOverlaps& triggers);
    void AddTriggerPair(int triggerSlot, int otherSlot, std::uint32_t triggerId, std::uint32_t otherId);
    ContactPair& NewPair(std::uint64_t key, int slotA, int slotB, bool trigger);
    // The pair's details, made (in this step's buffer) if it has none yet.
    PairDetail& DetailOf(ContactPair& pair);
    void AddPoint(ContactPair& pair, PairDetail& detail, const btManifoldPoint& point, bool swap);
    void SortCurrent();
    void Merge(ContactPair& into, ContactPair& from);
    glm::vec3 VelocityOf(const btCollisionObject& object, int body) const;

    const BodyStore& _bodies;
    float _contactOffset;
    std::array<ContactBuffer, 2> _buffers;
    int _now = 0;                       // the buffer of the step just collected
    std::vector<SortKey> _permutation;  // the last sort, kept while Bullet's order holds
    bool _sameAsLast = false;
};

}  // namespace Engine::PhysicsDetail
