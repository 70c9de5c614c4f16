#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>

namespace Engine {
class Rigidbody;
}
class PhysicConfig;
struct CollisionData;
struct ColliderData;

// On every level object: what kind of object it is, whether it must go for the platform to be
// cleared, whether it sleeps until touched, and the forwarding of its contacts and trigger events
// to the handlers the level runtime registers. Three handler states: untouched (contact begin,
// contact end, leave, explode), touched (lasting contact, leave, explode), removed (none).
class ObjectCollision : public Engine::ComponentT<ObjectCollision>,
                        public Engine::ICollisionStayListener,
                        public Engine::ITriggerListener {
public:
    enum class Type : std::int32_t {
        Default = 0,              // never explodes
        Explosion = 1,            // explodes the first time it is touched, by anything
        PlayerOnlyExplosion = 2,  // explodes only when the ball touches it
    };

    using CollisionHandler = std::function<void(CollisionData)>;
    using LeaveHandler = std::function<void(ObjectCollision&)>;
    using ExplodeHandler = std::function<void(ColliderData)>;

    // `rigidbody` defaults to the body on the same object (a piece may have none).
    explicit ObjectCollision(Type type = Type::Default, bool canBeIgnore = false,
                             bool isSleepingUntilContact = false, Engine::Rigidbody* rigidbody = nullptr);

    bool CanBeIgnore() const { return _canBeIgnore; }
    Type ContactType() const { return _type; }
    bool IsSleepingUntilContact() const { return _isSleepingUntilContact; }
    bool HasRigidBody() const { return hasRigidBody; }
    Engine::Rigidbody* Rigidbody() const { return _rigidbody; }

    // Back to untouched: asleep if it sleeps until touched, able to explode if explosive.
    void Init();
    // Keeps an untouched sleeper asleep; called before every physics step.
    void SimulatePreContact();
    // Any handler may be empty.
    void Register(CollisionHandler onCollision, CollisionHandler onExit, CollisionHandler onStay,
                  LeaveHandler onLeave, ExplodeHandler onExplode);
    // Removes every handler.
    void ClearHandlers();
    // The explosion push of the physics tuning from `position`.
    void ExplodeAt(const glm::vec3& position, const PhysicConfig& config);

    bool HasCollisionHandler() const { return static_cast<bool>(_onCollision); }
    bool HasExitHandler() const { return static_cast<bool>(_onExit); }
    bool HasStayHandler() const { return static_cast<bool>(_onStay); }
    bool HasLeaveHandler() const { return static_cast<bool>(_onLeave); }
    bool HasExplodeHandler() const { return static_cast<bool>(_onExplode); }

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    // Lasting contacts matter only with objects of this object's layer (spreading along a stack).
    Engine::LayerMask StayLayers() const override;
    void OnCollisionExit(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    // False while the object can still explode; true for Default objects and once an explosive
    // object's explosion has been queued.
    bool canExplode = true;

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Rigidbody* _rigidbody;
    bool _isSleepingUntilContact;
    bool _canBeIgnore;
    Type _type;
    bool hasRigidBody = false;
    int _floorLayer = 0;
    int _explosionLayer = -1;
    CollisionHandler _onCollision;
    CollisionHandler _onStay;
    CollisionHandler _onExit;
    LeaveHandler _onLeave;
    ExplodeHandler _onExplode;
};
