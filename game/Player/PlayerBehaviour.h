#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "game/Player/IBallRuntime.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {
class ParticleEmitter;
class Rigidbody;
class Transform;
}  // namespace Engine
class LaunchData;
class LevelDefinition;
class PhysicConfig;
class TouchZoneMarker;

// What the ball is made of in the scene: every pointer is an authored reference that outlives the
// ball (the optional ones may be null).
struct PlayerBehaviourReferences {
    Engine::Rigidbody* rigidBody = nullptr;  // the ball's body; defaults to the one on its object
    glm::vec3 rigidBodyOffset{0.0f};         // ball-size units, from the spawn point to the body
    const PhysicConfig* physicConfig = nullptr;
    Engine::Transform* visualization = nullptr;  // the aiming arrow, shown while dragging
    Engine::AnimationCurve visualizationXScale;  // arrow width over the strength ratio 0..1
    Engine::AnimationCurve visualizationZScale;  // arrow length over the strength ratio 0..1
    IBallRuntime* physicsSpawner = nullptr;
    Engine::ParticleEmitter* poufEffect = nullptr;   // burst when the ball falls off the play area
    Engine::ParticleEmitter* trailEffect = nullptr;  // while it flies or rolls on a floor
    TouchZoneMarker* touchZone = nullptr;            // where the drag started
};

// The ball the player launches: placed at the platform's start for every shot, it turns the
// launcher's drag records into an aiming display and, on release, into an impulse; it reports
// its contacts, the collectibles it takes and its fall from the play area to the level runtime,
// and says when it has come to rest.
// The aim the current drag makes, for the aiming displays.
struct AimState {
    bool aiming = false;           // a drag long enough to launch is under way
    bool wrongWay = false;         // it points the launch behind the ball: the release will not launch
    glm::vec3 launchVector{0.0f};  // the impulse the release would give (also when wrongWay)
    float ratio = 0.0f;            // launch strength, 0..1 of the maximum
};

class PlayerBehaviour : public Engine::ComponentT<PlayerBehaviour>,
                        public Engine::ICollisionListener,
                        public Engine::ITriggerListener {
public:
    // Particles of the burst when the ball leaves the play area.
    static constexpr int FallOffBurstCount = 12;

    explicit PlayerBehaviour(PlayerBehaviourReferences references);

    // The start of every shot on this platform, then ReInit.
    void Init(const LevelDefinition& level);
    // At rest at the start, ready for a drag.
    void ReInit();
    // True when the physics engine has put the ball to sleep; a ball that fell off the play area
    // (deactivated) is at rest too.
    bool CheckForEnd() const;
    void SetLaunchData(const LaunchData& launchData);
    // The impulse this drag would give.
    glm::vec3 GetLaunchVector(const LaunchData& launchData) const;
    // A launch that would send the ball behind its start, towards the camera and off the play area
    // (the drag went towards the target instead of pulling back).
    static bool IsWrongWay(const glm::vec3& launchVector) { return launchVector.z < 0.0f; }
    void Simulate(float fixedTime) { (void)fixedTime; }

    Engine::Rigidbody* RigidBody() const { return _rigidBody; }
    IBallRuntime* Spawner() const { return _physicsSpawner; }
    // The runtime and the ball know each other; whichever is made second is given to the other.
    void SetPhysicsSpawner(IBallRuntime* spawner) { _physicsSpawner = spawner; }
    bool DragEnabled() const { return _dragEnabled; }
    void SetDragEnabled(bool enabled) { _dragEnabled = enabled; }
    glm::vec3 InitialBallPosition() const { return _initialBallPosition; }
    const std::vector<const Engine::GameObject*>& FloorContacts() const { return _floorContacts; }
    const AimState& Aim() const { return _aim; }
    // Releases cancelled because they pointed the wrong way, since creation.
    int CancelledReleases() const { return _cancelledReleases; }
    // Balls launched since creation.
    int Launches() const { return _launches; }

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void AddFloorContact(const Engine::GameObject* object);
    void RemoveFloorContact(const Engine::GameObject* object);
    void ShowVisualization(bool shown);
    void ShowTouchZone(bool shown);

    Engine::Rigidbody* _rigidBody;
    glm::vec3 _rigidBodyOffset;
    const PhysicConfig* _physicConfig;
    Engine::Transform* _visualization;
    Engine::AnimationCurve _visualizationXScale;
    Engine::AnimationCurve _visualizationZScale;
    IBallRuntime* _physicsSpawner;
    Engine::ParticleEmitter* _poufEffect;
    Engine::ParticleEmitter* _trailEffect;
    TouchZoneMarker* _touchZone;
    std::vector<const Engine::GameObject*> _floorContacts;
    bool _dragEnabled = false;
    int _itemTriggerLayer = -1;
    int _defaultLayer = 0;
    glm::vec3 _initialBallPosition{0.0f};
    AimState _aim;
    int _cancelledReleases = 0;
    int _launches = 0;
};
