/*
 * Filters physics callbacks for one level object and forwards the relevant ones to handlers that
 * its owner installs through Register. Layers and tags decide what passes: the floor is ignored on
 * enter and exit, stays count only between objects of the same layer, and triggers matter only for
 * explosions and the respawn volume. Awake must run first, because it resolves the body and the
 * layer numbers the other methods compare against.
 */
#include "game/Objects/ObjectCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/Level/ColliderData.h"
#include "game/Level/CollisionData.h"
#include "game/Level/PhysicConfig.h"

#include <utility>

ObjectCollision::ObjectCollision(Type type, bool canBeIgnore, bool isSleepingUntilContact,
                                 Engine::Rigidbody* rigidbody)
    : _rigidbody(rigidbody),
      _isSleepingUntilContact(isSleepingUntilContact),
      _canBeIgnore(canBeIgnore),
      _type(type) {}

void ObjectCollision::Awake() {
    if (_rigidbody == nullptr)
        _rigidbody = GetComponent<Engine::Rigidbody>();
    // Init, SimulatePreContact and ExplodeAt test this flag rather than the pointer, so it has to
    // be set after the lookup.
    hasRigidBody = _rigidbody != nullptr;
    const Engine::LayerRegistry& layers = Engine::LayerRegistry::Shared();
    _floorLayer = layers.NameToLayer(Engine::LayerRegistry::DefaultLayerName);
    _explosionLayer = layers.NameToLayer("Explosion");
}

void ObjectCollision::OnCloned(const Engine::CloneMap& map) {
    _rigidbody = map.Remap(_rigidbody);
}

void ObjectCollision::Init() {
    if (_isSleepingUntilContact && hasRigidBody)
        _rigidbody->Sleep();
    // Only the Default type starts out able to explode; Init also restores this on a reused
    // object.
    canExplode = _type == Type::Default;
}

void ObjectCollision::SimulatePreContact() {
    // Repeats the sleep request from Init but leaves canExplode as it is.
    if (_isSleepingUntilContact && hasRigidBody)
        _rigidbody->Sleep();
}

void ObjectCollision::Register(CollisionHandler onCollision, CollisionHandler onExit, CollisionHandler onStay,
                               LeaveHandler onLeave, ExplodeHandler onExplode) {
    // All five are replaced together, so passing an empty handler switches that event off.
    _onCollision = std::move(onCollision);
    _onExit = std::move(onExit);
    _onStay = std::move(onStay);
    _onLeave = std::move(onLeave);
    _onExplode = std::move(onExplode);
}

void ObjectCollision::ClearHandlers() {
    _onCollision = nullptr;
    _onExit = nullptr;
    _onStay = nullptr;
    _onLeave = nullptr;
    _onExplode = nullptr;
}

void ObjectCollision::ExplodeAt(const glm::vec3& position, const PhysicConfig& config) {
    if (hasRigidBody)
        _rigidbody->AddExplosionForce(config.ExplosionForce(), position, config.ExplosionRadius(), 0.0f,
                                      Engine::ForceMode::Force);
}

// A handler usually registers new handlers on this object: it is called from a copy, so the
// one running is never the one being replaced.
void ObjectCollision::OnCollisionEnter(const Engine::Collision& collision) {
    // Cheap rejections come first, so CollisionData is built only for a contact that a handler
    // will receive.
    if (!_onCollision || collision.gameObject == nullptr || collision.gameObject->Layer() == _floorLayer)
        return;
    CollisionHandler handler = _onCollision;
    handler(CollisionData(collision, this));
}

void ObjectCollision::OnCollisionStay(const Engine::Collision& collision) {
    // StayLayers reports this same layer condition as a mask; the two must change together.
    if (!_onStay || collision.gameObject == nullptr || collision.gameObject->Layer() != GameObject().Layer())
        return;
    CollisionHandler handler = _onStay;
    handler(CollisionData(collision, this));
}

Engine::LayerMask ObjectCollision::StayLayers() const {
    return Engine::LayerMask::FromLayer(GameObject().Layer());
}

void ObjectCollision::OnCollisionExit(const Engine::Collision& collision) {
    // Same filter as on enter, so a contact ignored there for being with the floor is ignored here
    // too.
    if (!_onExit || collision.gameObject == nullptr || collision.gameObject->Layer() == _floorLayer)
        return;
    CollisionHandler handler = _onExit;
    handler(CollisionData(collision, this));
}

void ObjectCollision::OnTriggerEnter(Engine::Collider& other) {
    // Other triggers are dropped here, since only the explosion layer counts as a blast.
    if (!_onExplode || other.GameObject().Layer() != _explosionLayer)
        return;
    ExplodeHandler handler = _onExplode;
    handler(ColliderData(other, this));
}

void ObjectCollision::OnTriggerExit(Engine::Collider& other) {
    // Leaving is judged by tag, not by layer: only the exit from a trigger tagged "Respawn"
    // reports this object as gone.
    if (!_onLeave || !other.GameObject().CompareTag("Respawn"))
        return;
    LeaveHandler handler = _onLeave;
    handler(*this);
}
