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
    // Whether the listener is the kind that also hears lasting contacts (ICollisionStayListener,
    // ITriggerStayListener).
    bool collisionStay;
    bool triggerStay;
};

template <typename Listener>
std::ptrdiff_t OffsetOf(const Component& component) {
    const auto* listener = dynamic_cast<const Listener*>(&component);
    if (listener == nullptr)
        return -1;
    return reinterpret_cast<const char*>(listener) - reinterpret_cast<const char*>(&component);
}

ListenerTypes& TypesOf(const Component& component) {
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
    known.push_back({type, OffsetOf<ICollisionListener>(component), OffsetOf<ITriggerListener>(component),
                     OffsetOf<ICollisionStayListener>(component) >= 0, OffsetOf<ITriggerStayListener>(component) >= 0});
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

// How many items ahead the loops over manifolds and events ask for the records they will read.
constexpr int PrefetchDistance = 3;

void Prefetch(const void* address) {
    __builtin_prefetch(address);
}

// Bits of the components of `object` that implement each listener (all bits past MemoBits), and of
// those the ones that want lasting contacts.
struct ListeningBits {
    std::uint32_t collision = 0;
    std::uint32_t trigger = 0;
    std::uint32_t collisionStay = 0;
    std::uint32_t triggerStay = 0;
};

ListeningBits ListeningComponents(const Engine::GameObject* object) {
    ListeningBits bits;
    if (object == nullptr)
        return bits;
    if (object->ComponentCount() > MemoBits) {
        bits.collision = bits.trigger = bits.collisionStay = bits.triggerStay = ~std::uint32_t{0};
        return bits;
    }
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        const Component& component = object->ComponentAt(i);
        if (component.IsDestroyed())
            continue;
        const ListenerTypes& types = TypesOf(component);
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

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32 | b) : (std::uint64_t{b} << 32 | a);
}

}  // namespace

ContactTracker::ContactTracker(const BodyStore& bodies, const PhysicsWorldSettings& settings)
    : _bodies(bodies), _contactOffset(settings.contactOffset) {
    for (Buffer& buffer : _buffers) {
        buffer.pairs.reserve(settings.expectedContacts);
        buffer.details.reserve(settings.expectedContacts);
        buffer.points.reserve(settings.expectedContacts * Collision::MaxContacts);
        buffer.order.reserve(settings.expectedContacts);
    }
    _permutation.reserve(settings.expectedContacts);
    _events.reserve(settings.expectedContacts * 2);
    _memo.resize(settings.expectedBodies * 2);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, const TriggerOverlaps& triggers) {
    // The last step's pairs become the previous ones; this step's go to the other buffer.
    _now = 1 - _now;
    Buffer& now = Now();
    now.pairs.clear();
    now.details.clear();
    now.points.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        // What the manifolds a few ahead will read is asked for now, in two hops (the manifold, then
        // its two Bullet objects): Bullet's step has pushed it out of the cache, and waiting for each
        // read in turn costs more than the rest of this loop.
        if (m + 2 * PrefetchDistance < manifolds)
            PrefetchManifold(*dispatcher.getManifoldByIndexInternal(m + 2 * PrefetchDistance));
        if (m + PrefetchDistance < manifolds)
            PrefetchObjects(*dispatcher.getManifoldByIndexInternal(m + PrefetchDistance));
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        if (manifold.getNumContacts() == 0 || manifold.getBody0()->getUserPointer() != &_bodies ||
            manifold.getBody1()->getUserPointer() != &_bodies)
            continue;
        CollectManifold(manifold);
    }
    CollectTriggers(triggers);
    SortCurrent();
}

void ContactTracker::PrefetchManifold(const btPersistentManifold& manifold) {
    // What collecting reads: the bodies and point count (at the end) and the first point's distance.
    // Points are read further only for pairs heard of, or of compounds.
    Prefetch(&manifold.getContactPoint(0).m_distance1);
    const char* end = reinterpret_cast<const char*>(&manifold) + sizeof(btPersistentManifold);
    Prefetch(end - 40);
    Prefetch(end - 20);
}

void ContactTracker::PrefetchObjects(const btPersistentManifold& manifold) {
    for (const btCollisionObject* object : {manifold.getBody0(), manifold.getBody1()}) {
        // Where its flags and user fields lie in Bullet 3's layout (a wrong guess costs nothing but
        // the hint).
        const char* bytes = reinterpret_cast<const char*>(object);
        Prefetch(bytes + 224);
        Prefetch(bytes + 288);
    }
}

glm::vec3 ContactTracker::VelocityOf(const btCollisionObject& object, int body) const {
    // A static piece (not a trigger, which may move with a body) never moves: its record is not read.
    constexpr int kinds = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                          btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if ((object.getCollisionFlags() & kinds) == btCollisionObject::CF_STATIC_OBJECT)
        return glm::vec3(0.0f);
    return _bodies.ContactVelocity(body);
}

ContactTracker::PairDetail& ContactTracker::DetailOf(Pair& pair) {
    Buffer& now = Now();
    if (pair.detail < 0) {
        pair.detail = static_cast<int>(now.details.size());
        now.details.emplace_back().firstPoint = static_cast<int>(now.points.size());
    }
    return now.details[static_cast<std::size_t>(pair.detail)];
}

void ContactTracker::AddPoint(Pair& pair, PairDetail& detail, const btManifoldPoint& point, bool swap) {
    // Bullet's normal points from body 1 towards body 0.
    const glm::vec3 normalToA = swap ? -ToGlm(point.m_normalWorldOnB) : ToGlm(point.m_normalWorldOnB);
    detail.impulseOnA += normalToA * point.getAppliedImpulse();
    if (pair.count < Collision::MaxContacts) {
        ++pair.count;
        Now().points.push_back({(ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f,
                                normalToA, point.getDistance()});
    }
}

glm::vec3 ContactTracker::SlotVelocity(int slot) const {
    const ColliderSlot& record = _bodies.Slot(slot);
    return record.body >= 0 ? _bodies.ContactVelocity(record.body) : glm::vec3(0.0f);
}

ContactTracker::Pair& ContactTracker::NewPair(std::uint64_t key, int slotA, int slotB, bool trigger) {
    Buffer& now = Now();
    Pair& pair = now.pairs.emplace_back();
    pair.key = key;
    pair.slotA = slotA;
    pair.slotB = slotB;
    pair.flags = trigger ? Pair::Trigger : 0;
    return pair;
}

void ContactTracker::CollectManifold(const btPersistentManifold& manifold) {
    const btCollisionObject& object0 = *manifold.getBody0();
    const btCollisionObject& object1 = *manifold.getBody1();
    const int body0 = object0.getUserIndex();
    const int body1 = object1.getUserIndex();
    // Only a side without contact response can be a trigger: solid pairs need no record for that.
    const bool trigger =
        ((object0.getCollisionFlags() | object1.getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) !=
            0 &&
        (_bodies.BodyAt(body0).kind == BodyKind::Trigger || _bodies.BodyAt(body1).kind == BodyKind::Trigger);
    // A body of one collider names it whatever the point (published on the Bullet object with its
    // id); compounds ask point by point.
    const int only0 = object0.getUserIndex2();
    const int only1 = object1.getUserIndex2();
    const int points = manifold.getNumContacts();
    if (only0 >= 0 && only1 >= 0) {
        // One collider on each side (the usual case): one pair, its points in Bullet's order.
        const auto id0 = static_cast<std::uint32_t>(object0.getUserIndex3());
        const auto id1 = static_cast<std::uint32_t>(object1.getUserIndex3());
        const bool swap = id1 < id0;
        for (int p = 0; p < points; ++p) {
            if (manifold.getContactPoint(p).getDistance() > _contactOffset)
                continue;
            // Its points are read from the manifold only if some event needs them.
            Pair& pair = NewPair(PairKey(id0, id1), swap ? only1 : only0, swap ? only0 : only1, trigger);
            pair.manifold = &manifold;
            if (swap)
                pair.flags |= Pair::Swap;
            return;
        }
        return;
    }
    // Each point's two slots.
    std::array<int, MANIFOLD_CACHE_SIZE> slots0;
    std::array<int, MANIFOLD_CACHE_SIZE> slots1;
    bool any = false;
    for (int p = 0; p < points; ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        slots0[static_cast<std::size_t>(p)] = -1;
        if (point.getDistance() > _contactOffset)
            continue;
        const int slot0 = only0 >= 0 ? only0 : _bodies.SlotForPoint(body0, point.m_partId0, point.m_index0);
        const int slot1 = only1 >= 0 ? only1 : _bodies.SlotForPoint(body1, point.m_partId1, point.m_index1);
        if (slot0 < 0 || slot1 < 0)
            continue;
        slots0[static_cast<std::size_t>(p)] = slot0;
        slots1[static_cast<std::size_t>(p)] = slot1;
        any = true;
    }
    if (!any)
        return;
    const glm::vec3 velocity0 = VelocityOf(object0, body0);
    const glm::vec3 velocity1 = VelocityOf(object1, body1);
    // One pair per distinct pair of slots, in the order their first points come; each pair's points
    // are written together.
    for (int first = 0; first < points; ++first) {
        const int slot0 = slots0[static_cast<std::size_t>(first)];
        if (slot0 < 0)
            continue;
        const int slot1 = slots1[static_cast<std::size_t>(first)];
        const std::uint32_t id0 =
            slot0 == only0 ? static_cast<std::uint32_t>(object0.getUserIndex3()) : _bodies.Slot(slot0).id;
        const std::uint32_t id1 =
            slot1 == only1 ? static_cast<std::uint32_t>(object1.getUserIndex3()) : _bodies.Slot(slot1).id;
        const bool swap = id1 < id0;
        Pair& pair = NewPair(PairKey(id0, id1), swap ? slot1 : slot0, swap ? slot0 : slot1, trigger);
        PairDetail& detail = DetailOf(pair);
        detail.velocityA = swap ? velocity1 : velocity0;
        detail.velocityB = swap ? velocity0 : velocity1;
        for (int p = first; p < points; ++p) {
            if (slots0[static_cast<std::size_t>(p)] != slot0 || slots1[static_cast<std::size_t>(p)] != slot1)
                continue;
            slots0[static_cast<std::size_t>(p)] = -1;
            AddPoint(pair, detail, manifold.getContactPoint(p), swap);
        }
    }
}

void ContactTracker::AddTriggerPair(int triggerSlot, int otherSlot, std::uint32_t triggerId, std::uint32_t otherId) {
    const bool triggerFirst = triggerId < otherId;
    NewPair(PairKey(triggerId, otherId), triggerFirst ? triggerSlot : otherSlot,
            triggerFirst ? otherSlot : triggerSlot, true);
}

void ContactTracker::CollectTriggers(const TriggerOverlaps& triggers) {
    for (const TriggerOverlaps::SlotPair& found : triggers.Overlapping())
        AddTriggerPair(found.trigger, found.other, found.triggerId, found.otherId);
    // Pairs left untested (both sides asleep) keep the overlaps they had in the last step.
    const std::vector<SortKey>& previous = Then().order;
    for (const TriggerOverlaps::BodyPair& untested : triggers.Untested()) {
        const Body& trigger = _bodies.BodyAt(untested.trigger);
        if (trigger.childSlots.empty())
            continue;
        const int triggerSlot = trigger.childSlots.front();
        const std::uint32_t triggerId = _bodies.Slot(triggerSlot).id;
        for (int otherSlot : _bodies.BodyAt(untested.other).childSlots) {
            const std::uint32_t otherId = _bodies.Slot(otherSlot).id;
            const std::uint64_t key = PairKey(triggerId, otherId);
            const auto found = std::lower_bound(previous.begin(), previous.end(), key,
                                                [](const SortKey& entry, std::uint64_t k) { return entry.key < k; });
            if (found != previous.end() && found->key == key)
                AddTriggerPair(triggerSlot, otherSlot, triggerId, otherId);
        }
    }
}

void ContactTracker::SortCurrent() {
    Buffer& now = Now();
    const std::vector<Pair>& last = Then().pairs;
    // Bullet lists the pairs of a settled scene in the same order step after step: then the last
    // step's permutation still sorts them.
    bool sameOrder = now.pairs.size() == last.size() && _permutation.size() == now.pairs.size();
    for (std::size_t i = 0; sameOrder && i < now.pairs.size(); ++i)
        sameOrder = now.pairs[i].key == last[i].key;
    // The same pairs in the same order as a step that merged none (no two manifolds for one pair of
    // colliders): the same order by key, the last step's.
    _sameAsLast = sameOrder && Then().order.size() == last.size();
    if (_sameAsLast) {
        now.order = Then().order;
        return;
    }
    if (!sameOrder) {
        _permutation.clear();
        for (std::size_t i = 0; i < now.pairs.size(); ++i)
            _permutation.push_back({now.pairs[i].key, static_cast<int>(i)});
        std::sort(_permutation.begin(), _permutation.end(), [](const SortKey& a, const SortKey& b) {
            return a.key < b.key || (a.key == b.key && a.index < b.index);
        });
    }
    now.order.clear();
    for (const SortKey& sortKey : _permutation) {
        if (!now.order.empty() && now.order.back().key == sortKey.key) {
            // The same two colliders in two manifolds (children of compounds): one pair.
            Merge(now.pairs[static_cast<std::size_t>(now.order.back().index)],
                  now.pairs[static_cast<std::size_t>(sortKey.index)]);
            continue;
        }
        now.order.push_back(sortKey);
    }
}

void ContactTracker::Materialize(Pair& pair) {
    if (pair.manifold == nullptr)
        return;
    const btPersistentManifold& manifold = *pair.manifold;
    pair.manifold = nullptr;
    const glm::vec3 velocity0 = VelocityOf(*manifold.getBody0(), manifold.getBody0()->getUserIndex());
    const glm::vec3 velocity1 = VelocityOf(*manifold.getBody1(), manifold.getBody1()->getUserIndex());
    PairDetail& detail = DetailOf(pair);
    detail.velocityA = pair.Swapped() ? velocity1 : velocity0;
    detail.velocityB = pair.Swapped() ? velocity0 : velocity1;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() <= _contactOffset)
            AddPoint(pair, detail, point, pair.Swapped());
    }
}

void ContactTracker::Merge(Pair& into, Pair& from) {
    Buffer& now = Now();
    Materialize(into);
    Materialize(from);
    if (from.detail < 0)
        return;
    if (into.detail < 0) {
        into.detail = from.detail;
        into.count = from.count;
        return;
    }
    PairDetail& intoDetail = now.details[static_cast<std::size_t>(into.detail)];
    const PairDetail& fromDetail = now.details[static_cast<std::size_t>(from.detail)];
    intoDetail.impulseOnA += fromDetail.impulseOnA;
    const int count = std::min(into.count + from.count, Collision::MaxContacts);
    if (count == into.count)
        return;
    // Both sets of points, together at the end of the buffer (rare: compounds only).
    const int first = static_cast<int>(now.points.size());
    for (int i = 0; i < into.count; ++i)
        now.points.push_back(now.points[static_cast<std::size_t>(intoDetail.firstPoint + i)]);
    for (int i = 0; into.count + i < count; ++i)
        now.points.push_back(now.points[static_cast<std::size_t>(fromDetail.firstPoint + i)]);
    intoDetail.firstPoint = first;
    into.count = static_cast<std::uint8_t>(count);
}

void ContactTracker::Diff() {
    _events.clear();
    Buffer& previousBuffer = Then();
    Buffer& currentBuffer = Now();
    const std::vector<SortKey>& previous = previousBuffer.order;
    const std::vector<SortKey>& current = currentBuffer.order;
    // Which sides of a lasting pair want to hear of it carries over from the last step unless some
    // object's components changed since: most lasting pairs (a resting object on the floor,
    // everything inside the play area) then cost nothing.
    const std::uint64_t components = _bodies.ComponentListGeneration();
    const bool sameListeners = components == _diffComponents;
    // The manifolds are still as Bullet left them: the points of the pairs that will be heard of
    // are read now.
    const auto event = [this](Phase phase, const Buffer& buffer, Pair& pair) {
        if (phase != Phase::Exit)
            Materialize(pair);
        return Event{phase, &pair, &buffer};
    };
    if (_sameAsLast && sameListeners) {
        // Every pair lasts, and pair i is the one it was (same key at the same place): who listens
        // carries over in one sweep, and only the pairs somebody listens to are looked up in order.
        std::size_t heard = 0;
        const std::size_t count = currentBuffer.pairs.size();
        for (std::size_t i = 0; i < count; ++i) {
            Pair& pair = currentBuffer.pairs[i];
            const Pair& before = previousBuffer.pairs[i];
            pair.stayEntries = before.stayEntries;
            heard += pair.StayListeners() != 0 ? 1u : 0u;
        }
        for (std::size_t i = 0; heard > 0 && i < current.size(); ++i) {
            Pair& pair = currentBuffer.pairs[static_cast<std::size_t>(current[i].index)];
            if (pair.StayListeners() != 0) {
                _events.push_back(event(Phase::Stay, currentBuffer, pair));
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
            Pair& pair = previousBuffer.pairs[static_cast<std::size_t>(previous[p++].index)];
            _events.push_back(event(Phase::Exit, previousBuffer, pair));
        } else if (p == previous.size() || current[c].key < previous[p].key) {
            Pair& pair = currentBuffer.pairs[static_cast<std::size_t>(current[c++].index)];
            FindStayListeners(pair);
            _events.push_back(event(Phase::Enter, currentBuffer, pair));
        } else {
            Pair& pair = currentBuffer.pairs[static_cast<std::size_t>(current[c++].index)];
            const Pair& before = previousBuffer.pairs[static_cast<std::size_t>(previous[p++].index)];
            if (sameListeners) {
                pair.stayEntries = before.stayEntries;
            } else {
                FindStayListeners(pair);
            }
            if (pair.StayListeners() != 0)
                _events.push_back(event(Phase::Stay, currentBuffer, pair));
        }
    }
    _diffComponents = components;
}

void ContactTracker::FindStayListeners(Pair& pair) {
    pair.stayEntries[0] = StayEntries(pair.slotA, pair.slotB, pair.IsTrigger());
    pair.stayEntries[1] = StayEntries(pair.slotB, pair.slotA, pair.IsTrigger());
}

std::uint8_t ContactTracker::StayEntries(int slot, int otherSlot, bool trigger) {
    const ListenerMemo& memo = Listeners(slot);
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
        const ListenerEntry& entry = memo.entries[e];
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

void ContactTracker::Clear() {
    for (Buffer& buffer : _buffers) {
        buffer.pairs.clear();
        buffer.details.clear();
        buffer.points.clear();
        buffer.order.clear();
    }
    _permutation.clear();
    _events.clear();
}

void ContactTracker::Deliver() {
    // Which sides an event is for: a lasting pair's listening sides are known from the diff.
    const auto sides = [](const Event& event) -> unsigned {
        return event.phase == Phase::Stay ? event.pair->StayListeners() : 3u;
    };
    for (std::size_t e = 0; e < _events.size(); ++e) {
        // What the events a few ahead will read is asked for now, in two hops (their slots and
        // memos, then the listening components): Bullet's step has pushed it out of the cache.
        if (e + PrefetchDistance < _events.size()) {
            const Event& ahead = _events[e + PrefetchDistance];
            const unsigned to = sides(ahead);
            if (ahead.pair->detail >= 0)
                Prefetch(&ahead.buffer->details[static_cast<std::size_t>(ahead.pair->detail)]);
            for (unsigned side = 0; side < 2; ++side) {
                const int slot = side == 0 ? ahead.pair->slotA : ahead.pair->slotB;
                if ((to >> side & 1u) == 0)
                    continue;
                Prefetch(&_bodies.Slot(slot));
                if (static_cast<std::size_t>(slot) < _memo.size())
                    Prefetch(&_memo[static_cast<std::size_t>(slot)]);
            }
        }
        if (e + 1 < _events.size()) {
            const Event& next = _events[e + 1];
            const unsigned to = sides(next);
            for (unsigned side = 0; side < 2; ++side) {
                const auto slot = static_cast<std::size_t>(side == 0 ? next.pair->slotA : next.pair->slotB);
                if ((to >> side & 1u) != 0 && slot < _memo.size() && _memo[slot].entryCount > 0) {
                    Prefetch(_memo[slot].entries[0].component);
                    Prefetch(_memo[slot].entries[0].object);
                }
            }
        }
        const Event& event = _events[e];
        const unsigned to = sides(event);
        if ((to & 1u) != 0)
            DeliverSide(event, true);
        if ((to & 2u) != 0)
            DeliverSide(event, false);
    }
}

const ContactTracker::ListenerMemo& ContactTracker::Listeners(int slot) {
    if (static_cast<std::size_t>(slot) >= _memo.size())
        _memo.resize(std::max(_memo.size() * 2, static_cast<std::size_t>(slot) + 1));
    ListenerMemo& memo = _memo[static_cast<std::size_t>(slot)];
    const ColliderSlot& self = _bodies.Slot(slot);
    // Nothing joined or left any object of the scene since: it stands.
    const std::uint64_t components = _bodies.ComponentListGeneration();
    if (memo.found && memo.slotId == self.id && memo.components == components)
        return memo;
    const Engine::GameObject* own = self.collider != nullptr ? &self.collider->GameObject() : nullptr;
    const Engine::GameObject* body = self.rigidbody != nullptr ? &self.rigidbody->GameObject() : nullptr;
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
            const auto kinds = static_cast<std::uint8_t>(((bits.collision & bit) != 0 ? 1u : 0u) |
                                                         ((bits.trigger & bit) != 0 ? 2u : 0u) |
                                                         ((bits.collisionStay & bit) != 0 ? 4u : 0u) |
                                                         ((bits.triggerStay & bit) != 0 ? 8u : 0u));
            if (kinds == 0)
                continue;
            if (memo.entryCount == MemoEntries) {
                memo.overflow = true;
                break;
            }
            Component& component = objects[t]->ComponentAt(i);
            const KnownListeners listeners{(kinds & 5u) != 0 ? ListenerOf<ICollisionListener>(component) : nullptr,
                                           (kinds & 10u) != 0 ? ListenerOf<ITriggerListener>(component) : nullptr};
            memo.entries[memo.entryCount++] = {&component, objects[t], listeners, static_cast<std::uint8_t>(t),
                                               static_cast<std::uint8_t>(i), kinds};
        }
    }
    return memo;
}

void ContactTracker::DeliverSide(const Event& event, bool sideA) {
    const Pair& pair = *event.pair;
    const bool ended = event.phase == Phase::Exit;
    const bool stay = event.phase == Phase::Stay;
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
    const ListenerMemo& memo = Listeners(selfIndex);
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
        stay && generation == _diffComponents ? pair.stayEntries[sideA ? 0 : 1] : std::uint8_t{0xFF};
    for (std::size_t e = 0; e < memo.entryCount; ++e) {
        const ListenerEntry entry = memo.entries[e];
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

void ContactTracker::DeliverByWalking(const Event& event, int selfIndex, int otherIndex, const ListenerMemo& memo,
                                      std::size_t firstTarget, std::size_t firstIndex) {
    const Pair& pair = *event.pair;
    const bool stay = event.phase == Phase::Stay;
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
        const TargetMemo& known = memo.targets[t];
        const std::uint32_t listening = pair.IsTrigger() ? (stay ? known.triggerStay : known.trigger)
                                                     : (stay ? known.collisionStay : known.collision);
        // Indexes, not iterators, and the slot checked again after each call: a callback may add
        // components or take this collider out of the world.
        for (std::size_t i = t == firstTarget ? firstIndex : 0; i < target->ComponentCount(); ++i) {
            const bool sameComponents = target->ComponentCount() == known.count && i < MemoBits;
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

void ContactTracker::Invoke(Component& component, const KnownListeners& known, Phase phase,
                            const Collision* collision, Collider* other) {
    try {
        if (collision != nullptr) {
            ICollisionListener* listener =
                known.collision != nullptr ? known.collision : ListenerOf<ICollisionListener>(component);
            if (listener == nullptr)
                return;
            switch (phase) {
                case Phase::Enter:
                    listener->OnCollisionEnter(*collision);
                    break;
                case Phase::Stay:
                    // Only a type that declared lasting contacts hears them: the memo's entries are
                    // such, a walk over an object's components meets the others too.
                    if (known.collision != nullptr || TypesOf(component).collisionStay)
                        static_cast<ICollisionStayListener*>(listener)->OnCollisionStay(*collision);
                    break;
                case Phase::Exit:
                    listener->OnCollisionExit(*collision);
                    break;
            }
        } else {
            ITriggerListener* listener =
                known.trigger != nullptr ? known.trigger : ListenerOf<ITriggerListener>(component);
            if (listener == nullptr)
                return;
            switch (phase) {
                case Phase::Enter:
                    listener->OnTriggerEnter(*other);
                    break;
                case Phase::Stay:
                    if (known.trigger != nullptr || TypesOf(component).triggerStay)
                        static_cast<ITriggerStayListener*>(listener)->OnTriggerStay(*other);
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
