#include "engine/physics/detail/ContactCollector.h"

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldSettings.h"
#include "engine/physics/detail/BodyStore.h"
#include "engine/physics/detail/TriggerOverlaps.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::PhysicsDetail {

ContactCollector::ContactCollector(const BodyStore& bodies, const PhysicsWorldSettings& settings)
    : _bodies(bodies), _contactOffset(settings.contactOffset) {
    for (ContactBuffer& buffer : _buffers) {
        buffer.pairs.reserve(settings.expectedContacts);
        buffer.details.reserve(settings.expectedContacts);
        buffer.points.reserve(settings.expectedContacts * Collision::MaxContacts);
        buffer.order.reserve(settings.expectedContacts);
    }
    _permutation.reserve(settings.expectedContacts);
}

void ContactCollector::Clear() {
    for (ContactBuffer& buffer : _buffers)
        buffer.Clear();
    _permutation.clear();
}

void ContactCollector::Collect(btCollisionDispatcher& dispatcher, const TriggerOverlaps& triggers) {
    // The last step's pairs become the previous ones; this step's go to the other buffer.
    _now = 1 - _now;
    ContactBuffer& now = Now();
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

void ContactCollector::PrefetchManifold(const btPersistentManifold& manifold) {
    // What collecting reads: the bodies and point count (at the end) and the first point's distance.
    // Points are read further only for pairs heard of, or of compounds.
    Prefetch(&manifold.getContactPoint(0).m_distance1);
    const char* end = reinterpret_cast<const char*>(&manifold) + sizeof(btPersistentManifold);
    Prefetch(end - 40);
    Prefetch(end - 20);
}

void ContactCollector::PrefetchObjects(const btPersistentManifold& manifold) {
    for (const btCollisionObject* object : {manifold.getBody0(), manifold.getBody1()}) {
        // Where its flags and user fields lie in Bullet 3's layout (a wrong guess costs nothing but
        // the hint).
        const char* bytes = reinterpret_cast<const char*>(object);
        Prefetch(bytes + 224);
        Prefetch(bytes + 288);
    }
}

glm::vec3 ContactCollector::VelocityOf(const btCollisionObject& object, int body) const {
    // A static piece (not a trigger, which may move with a body) never moves: its record is not read.
    constexpr int kinds = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                          btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if ((object.getCollisionFlags() & kinds) == btCollisionObject::CF_STATIC_OBJECT)
        return glm::vec3(0.0f);
    return _bodies.ContactVelocity(body);
}

PairDetail& ContactCollector::DetailOf(ContactPair& pair) {
    ContactBuffer& now = Now();
    if (pair.detail < 0) {
        pair.detail = static_cast<int>(now.details.size());
        now.details.emplace_back().firstPoint = static_cast<int>(now.points.size());
    }
    return now.details[static_cast<std::size_t>(pair.detail)];
}

void ContactCollector::AddPoint(ContactPair& pair, PairDetail& detail, const btManifoldPoint& point,
                                bool swap) {
    // Bullet's normal points from body 1 towards body 0.
    const glm::vec3 normalToA = swap ? -ToGlm(point.m_normalWorldOnB) : ToGlm(point.m_normalWorldOnB);
    detail.impulseOnA += normalToA * point.getAppliedImpulse();
    if (pair.count < Collision::MaxContacts) {
        ++pair.count;
        Now().points.push_back(
            {(ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f, normalToA,
             point.getDistance()});
    }
}

ContactPair& ContactCollector::NewPair(std::uint64_t key, int slotA, int slotB, bool trigger) {
    ContactBuffer& now = Now();
    ContactPair& pair = now.pairs.emplace_back();
    pair.key = key;
    pair.slotA = slotA;
    pair.slotB = slotB;
    pair.flags = trigger ? ContactPair::Trigger : 0;
    return pair;
}

void ContactCollector::CollectManifold(const btPersistentManifold& manifold) {
    const btCollisionObject& object0 = *manifold.getBody0();
    const btCollisionObject& object1 = *manifold.getBody1();
    const int body0 = object0.getUserIndex();
    const int body1 = object1.getUserIndex();
    // Only a side without contact response can be a trigger: solid pairs need no record for that.
    const bool trigger =
        ((object0.getCollisionFlags() | object1.getCollisionFlags()) &
         btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0 &&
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
            ContactPair& pair =
                NewPair(PairKey(id0, id1), swap ? only1 : only0, swap ? only0 : only1, trigger);
            pair.manifold = &manifold;
            if (swap)
                pair.flags |= ContactPair::Swap;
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
        ContactPair& pair = NewPair(PairKey(id0, id1), swap ? slot1 : slot0, swap ? slot0 : slot1, trigger);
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

void ContactCollector::AddTriggerPair(int triggerSlot, int otherSlot, std::uint32_t triggerId,
                                      std::uint32_t otherId) {
    const bool triggerFirst = triggerId < otherId;
    NewPair(PairKey(triggerId, otherId), triggerFirst ? triggerSlot : otherSlot,
            triggerFirst ? otherSlot : triggerSlot, true);
}

void ContactCollector::CollectTriggers(const TriggerOverlaps& triggers) {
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
            const auto found =
                std::lower_bound(previous.begin(), previous.end(), key,
                                 [](const SortKey& entry, std::uint64_t k) { return entry.key < k; });
            if (found != previous.end() && found->key == key)
                AddTriggerPair(triggerSlot, otherSlot, triggerId, otherId);
        }
    }
}

void ContactCollector::SortCurrent() {
    ContactBuffer& now = Now();
    const std::vector<ContactPair>& last = Then().pairs;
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

void ContactCollector::Materialize(ContactPair& pair) {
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

void ContactCollector::Merge(ContactPair& into, ContactPair& from) {
    ContactBuffer& now = Now();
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

}  // namespace Engine::PhysicsDetail
