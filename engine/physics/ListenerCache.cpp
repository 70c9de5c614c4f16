/*
 * Works out which components on a collider's object, and on its rigidbody's object, listen for
 * contacts or triggers, and remembers the answer per slot. Find returns a slot's memo while the
 * slot id and the component-list generation are unchanged; otherwise it rebuilds the memo through
 * ListeningComponents, which asks TypesOf about each live component. TypesOf keeps one row per
 * dynamic type and thread, so the casts are not repeated for every object. Both return references
 * into vectors that can grow, so a reference must not be kept across a later call that may add a
 * slot or a type.
 */
#include "engine/physics/detail/ListenerCache.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace Engine::PhysicsDetail {
namespace {

// Measures the byte distance from the Component base to the Listener base, or gives -1 when the
// cast fails. The distance is the same for every object of one dynamic type, so a single
// measurement can be stored per type.
template <typename Listener>
std::ptrdiff_t OffsetOf(const Component& component) {
    const auto* listener = dynamic_cast<const Listener*>(&component);
    if (listener == nullptr)
        return -1;
    return reinterpret_cast<const char*>(listener) - reinterpret_cast<const char*>(&component);
}

// Bits of the components of `object` that implement each listener (all bits past MemoBits), and of
// those the ones that want lasting contacts.
struct ListeningBits {
    std::uint32_t collision = 0;
    std::uint32_t trigger = 0;
    std::uint32_t collisionStay = 0;
    std::uint32_t triggerStay = 0;
};

// Bit i stands for ComponentAt(i). Destroyed components get no bit, and a null object gives all
// zeros.
ListeningBits ListeningComponents(const Engine::GameObject* object) {
    ListeningBits bits;
    if (object == nullptr)
        return bits;
    // The masks have no room for this many components, so the object counts as listening for
    // everything, and Find flags the memo as overflowing instead of listing its entries.
    if (object->ComponentCount() > ListenerCache::MemoBits) {
        bits.collision = bits.trigger = bits.collisionStay = bits.triggerStay = ~std::uint32_t{0};
        return bits;
    }
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        const Component& component = object->ComponentAt(i);
        if (component.IsDestroyed())
            continue;
        const ListenerCache::Types& types = ListenerCache::TypesOf(component);
        const std::uint32_t bit = std::uint32_t{1} << i;
        if (types.collision >= 0) {
            bits.collision |= bit;
            if (types.collisionStay)
                bits.collisionStay |= bit;
        }
        if (types.trigger >= 0) {
            bits.trigger |= bit;
            if (types.triggerStay)
                bits.triggerStay |= bit;
        }
    }
    return bits;
}

}  // namespace

ListenerCache::ListenerCache(const BodyStore& bodies, std::size_t expectedSlots) : _bodies(bodies) {
    _memo.resize(expectedSlots);
}

const ListenerCache::Types& ListenerCache::TypesOf(const Component& component) {
    // Per thread, like the whole world; grows once per component type ever seen. A small table
    // keyed by the type finds most answers at once.
    thread_local std::vector<Types> known;
    // Filled with -1 because 0 is a valid index into known.
    thread_local std::array<int, 64> recent = [] {
        std::array<int, 64> empty{};
        empty.fill(-1);
        return empty;
    }();
    const std::type_info* type = &typeid(component);
    // An address ending in 0x1230 shifts to 0x123, which is 291, and lands in bucket 35. Types may
    // share a bucket: the pointer comparison below rejects a wrong hint, and the latest type
    // looked up takes the bucket over.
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
    known.push_back({type, OffsetOf<ICollisionListener>(component), OffsetOf<ITriggerListener>(component),
                     OffsetOf<ICollisionStayListener>(component) >= 0,
                     OffsetOf<ITriggerStayListener>(component) >= 0});
    recent[bucket] = static_cast<int>(known.size() - 1);
    return known.back();
}

const ListenerCache::Memo& ListenerCache::Find(int slot) {
    // Grows to double the size or just far enough, whichever is more: with 8 memos, slot 20 gives
    // max(16, 21) = 21.
    if (static_cast<std::size_t>(slot) >= _memo.size())
        _memo.resize(std::max(_memo.size() * 2, static_cast<std::size_t>(slot) + 1));
    Memo& memo = _memo[static_cast<std::size_t>(slot)];
    const ColliderSlot& self = _bodies.Slot(slot);
    const std::uint64_t components = _bodies.ComponentListGeneration();
    if (memo.found && memo.slotId == self.id && memo.components == components)
        return memo;
    const Engine::GameObject* own = self.collider != nullptr ? &self.collider->GameObject() : nullptr;
    const Engine::GameObject* body = self.rigidbody != nullptr ? &self.rigidbody->GameObject() : nullptr;
    // A collider on the rigidbody's own object would otherwise have its listeners entered twice.
    if (body == own)
        body = nullptr;
    const Engine::GameObject* objects[2] = {own, body};
    memo.found = true;
    memo.slotId = self.id;
    memo.components = components;
    memo.any = {};
    memo.entryCount = 0;
    memo.overflow = false;
    for (std::size_t t = 0; t < 2; ++t) {
        TargetMemo& target = memo.targets[t];
        const ListeningBits bits = ListeningComponents(objects[t]);
        target.collision = bits.collision;
        target.trigger = bits.trigger;
        target.collisionStay = bits.collisionStay;
        target.triggerStay = bits.triggerStay;
        target.count = objects[t] != nullptr ? objects[t]->ComponentCount() : 0;
        memo.any[0] = memo.any[0] || bits.collision != 0;
        memo.any[1] = memo.any[1] || bits.trigger != 0;
        memo.any[2] = memo.any[2] || bits.collisionStay != 0;
        memo.any[3] = memo.any[3] || bits.triggerStay != 0;
        if (objects[t] == nullptr)
            continue;
        if (objects[t]->ComponentCount() > MemoBits) {
            memo.overflow = true;
            continue;
        }
        for (std::size_t i = 0; i < objects[t]->ComponentCount(); ++i) {
            const std::uint32_t bit = std::uint32_t{1} << i;
            // 1 is collision, 2 trigger, 4 lasting collision, 8 lasting trigger. A component that
            // implements only ICollisionStayListener gets 1 + 4 = 5, since that type is a
            // collision listener too.
            const auto kinds = static_cast<std::uint8_t>(
                ((bits.collision & bit) != 0 ? 1u : 0u) | ((bits.trigger & bit) != 0 ? 2u : 0u) |
                ((bits.collisionStay & bit) != 0 ? 4u : 0u) | ((bits.triggerStay & bit) != 0 ? 8u : 0u));
            if (kinds == 0)
                continue;
            // The entries already stored stay, but the list is incomplete, which overflow records.
            // The masks and any flags still cover both objects.
            if (memo.entryCount == MemoEntries) {
                memo.overflow = true;
                break;
            }
            Component& component = objects[t]->ComponentAt(i);
            // 5 is both collision bits and 10 both trigger bits, so a pointer stays null when the
            // component does not listen for that family.
            const KnownListeners listeners{
                (kinds & 5u) != 0 ? ListenerOf<ICollisionListener>(component) : nullptr,
                (kinds & 10u) != 0 ? ListenerOf<ITriggerListener>(component) : nullptr};
            memo.entries[memo.entryCount++] = {
                &component, objects[t], listeners, static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(i),
                kinds};
        }
    }
    return memo;
}

}  // namespace Engine::PhysicsDetail
