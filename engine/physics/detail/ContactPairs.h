#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

class btPersistentManifold;

namespace Engine::PhysicsDetail {

// The records the contact stages hand one another: the collector lists a step's pairs, the diff
// turns two steps' pairs into events, delivery calls the listeners of the events.

enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };

// A contact point as kept between steps.
struct StoredPoint {
    glm::vec3 point;
    glm::vec3 normal;  // from B towards A
    float separation;
};

// Small on purpose (half a cache line): a settled level has a pair per object and per trigger
// around it, written, sorted and compared every step. What only a pair somebody hears of needs
// (points, velocities, impulse) lies in its buffer's details.
struct ContactPair {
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
    unsigned StayListeners() const {
        return (stayEntries[0] != 0 ? 1u : 0u) | (stayEntries[1] != 0 ? 2u : 0u);
    }
};
static_assert(sizeof(ContactPair) == 32, "two pairs to a cache line");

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
struct ContactBuffer {
    std::vector<ContactPair> pairs;
    std::vector<PairDetail> details;
    std::vector<StoredPoint> points;
    std::vector<SortKey> order;

    void Clear() {
        pairs.clear();
        details.clear();
        points.clear();
        order.clear();
    }
};

// Points into the two buffers, which stay as they are until the next Collect.
struct ContactEvent {
    ContactPhase phase;
    const ContactPair* pair;
    const ContactBuffer* buffer;  // whose points the pair's are
};

inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32 | b) : (std::uint64_t{b} << 32 | a);
}

// How many items ahead the loops over manifolds and events ask for the records they will read.
constexpr int PrefetchDistance = 3;

inline void Prefetch(const void* address) {
    __builtin_prefetch(address);
}

}  // namespace Engine::PhysicsDetail
