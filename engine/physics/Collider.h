#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicMaterial.h"

namespace Engine {

class PhysicsWorld;
namespace PhysicsDetail {
class BodyStore;
}
class Rigidbody;

// Base of the collider components. A collider joins the PhysicsWorld of its scene while it is
// enabled and its object is active. It moves with the nearest enabled Rigidbody on its object or
// an ancestor (several colliders of one body form a compound); without one it is static. A trigger
// collider never pushes anything: it only reports overlaps (ITriggerListener).
//
// Which body a collider belongs to is settled when it (or the Rigidbody) is enabled: a collider moved
// under another body at run time changes body when it is enabled again.
//
// The object's world scale applies, negative scale included (mirrored pieces). Primitives follow
// the usual rules: a sphere's radius is scaled by the largest axis, a capsule's or cylinder's by the
// larger of its two cross axes.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);

    // A trigger that holds most bodies of its scene at once (a play area, a zone under the whole
    // level). It meets every moving body in one pass over them instead of one broadphase pair per
    // body, and reports the same overlaps. Honoured for a static box trigger (no Rigidbody above it);
    // any other collider goes through the broadphase as usual.
    bool IsAreaTrigger() const { return _isAreaTrigger; }
    void SetAreaTrigger(bool area);

    const PhysicMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicMaterial& material);

    // The Rigidbody this collider moves with while registered, nullptr when static or not registered.
    Rigidbody* AttachedRigidbody() const;
    // The world this collider is registered with, nullptr when it is not.
    PhysicsWorld* World() const;

    // The shape in local space, unscaled.
    virtual ColliderShape Shape() const = 0;

protected:
    Collider() = default;
    // Copies the settings only; the copy starts unregistered.
    Collider(const Collider& other);

    // Derived setters call this so that the world rebuilds the shape before its next step.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // The registration starts over (a new slot, so its contacts end and begin again).
    void RegisterAgain();
    friend class PhysicsDetail::BodyStore;

    bool _isTrigger = false;
    bool _isAreaTrigger = false;
    PhysicMaterial _material;
    PhysicsWorld* _world = nullptr;  // the world that knows this component, while both live
    int _knownIndex = -1;            // place in that world's list of known colliders
    int _slot = -1;                  // live registration in that world, -1 when none
    int _parkedBody = -1;            // its static or trigger body kept for reuse while out of play, or -1
};

}  // namespace Engine
