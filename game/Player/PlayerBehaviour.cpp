/*
 * Drives the ball through a shot: aiming from drag data, the launch, floor and item contacts, and
 * the end by sleep or by leaving the play area. SetLaunchData turns a drag into a launch vector
 * and either updates the aiming displays or, on release, pushes the body and tells the level
 * runtime. Init computes the start position and ReInit puts the ball back there for another try.
 * _dragEnabled links the parts: it is true while the ball waits, turns false at launch, and only
 * ReInit sets it again, so one launch is possible per ReInit.
 */
#include "game/Player/PlayerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "game/Launcher/LaunchData.h"
#include "game/Level/LevelDefinition.h"
#include "game/Level/PhysicConfig.h"
#include "game/Player/TouchZoneMarker.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <utility>

namespace {

// glm's constructor takes w first.
constexpr glm::quat Identity{1.0f, 0.0f, 0.0f, 0.0f};

// The rotation whose forward (+Z) is `direction` and whose up leans to world up.
glm::quat LookRotation(const glm::vec3& direction) {
    // The direction must not be zero; SetLaunchData passes only vectors with a squared length of
    // at least 0.01.
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
    if (glm::dot(right, right) < 1e-12f)
        right = glm::vec3(1.0f, 0.0f, 0.0f);  // looking straight up or down
    right = glm::normalize(right);
    // Already of unit length, as both factors are unit vectors at right angles.
    const glm::vec3 up = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, up, forward));
}

}  // namespace

PlayerBehaviour::PlayerBehaviour(PlayerBehaviourReferences references)
    : _rigidBody(references.rigidBody),
      _rigidBodyOffset(references.rigidBodyOffset),
      _physicConfig(references.physicConfig),
      _visualization(references.visualization),
      _visualizationXScale(std::move(references.visualizationXScale)),
      _visualizationZScale(std::move(references.visualizationZScale)),
      _physicsSpawner(references.physicsSpawner),
      _poufEffect(references.poufEffect),
      _trailEffect(references.trailEffect),
      _touchZone(references.touchZone) {
    _floorContacts.reserve(8);
}

void PlayerBehaviour::Awake() {
    if (_rigidBody == nullptr)
        _rigidBody = GetComponent<Engine::Rigidbody>();
    const Engine::LayerRegistry& layers = Engine::LayerRegistry::Shared();
    // Looked up once so that the contact callbacks only compare numbers.
    _itemTriggerLayer = layers.NameToLayer("ItemTrigger");
    _defaultLayer = layers.NameToLayer(Engine::LayerRegistry::DefaultLayerName);
}

void PlayerBehaviour::OnCloned(const Engine::CloneMap& map) {
    // Only scene objects are remapped; the tuning and the level runtime stay shared with the
    // source.
    _rigidBody = map.Remap(_rigidBody);
    _visualization = map.Remap(_visualization);
    _poufEffect = map.Remap(_poufEffect);
    _trailEffect = map.Remap(_trailEffect);
    _touchZone = map.Remap(_touchZone);
}

void PlayerBehaviour::Init(const LevelDefinition& level) {
    const glm::vec3 s = level.SpawnPositionForPlay();
    const glm::vec3 o = level.Mirrored(_rigidBodyOffset);
    const Engine::Transform* parent = Transform().Parent();
    const glm::vec3 parentScale = parent != nullptr ? parent->LocalScale() : glm::vec3(1.0f);
    // On one axis, spawn 1, offset 0.5, ball scale 0.4 and parent scale 2 give (1 + 0.2) * 2 =
    // 2.4. Only the parent's local scale enters, not its position or rotation.
    _initialBallPosition = (s + o * _physicConfig->BallScale()) * parentScale;
    ReInit();
}

void PlayerBehaviour::ReInit() {
    if (_trailEffect != nullptr)
        _trailEffect->Stop();
    // A leftover entry would keep the list from becoming empty, and RemoveFloorContact would then
    // not stop the trail in the next shot.
    _floorContacts.clear();
    ShowTouchZone(false);
    // OnTriggerExit switches the ball off when it falls, so it is switched on again here.
    GameObject().SetActive(true);
    Transform().SetLocalScale(_physicConfig->BallScale());
    if (_rigidBody != nullptr) {
        _rigidBody->SetVelocity(glm::vec3(0.0f));
        _rigidBody->SetAngularVelocity(glm::vec3(0.0f));
        _rigidBody->SetPosition(_initialBallPosition);
        _rigidBody->SetRotation(Identity);
        // Through the transform as well: a body waiting to be rebuilt (as the ball asleep where
        // the last shot left it can be) answers its old pose to SetRotation, which would put the
        // ball back there; the rebuild or the next sync takes the transform's pose.
        _rigidBody->Transform().SetPositionAndRotation(_initialBallPosition, Identity);
    }
    ShowVisualization(false);
    _aim = AimState{};
    _dragEnabled = true;
}

bool PlayerBehaviour::CheckForEnd() const {
    // A ball that fell off is inactive, which ends the shot whatever its body reports.
    if (!GameObject().ActiveInHierarchy())
        return true;
    // Does not check that a shot was launched: a ball asleep at its start also counts as ended.
    return _rigidBody == nullptr || _rigidBody->IsSleeping();
}

glm::vec3 PlayerBehaviour::GetLaunchVector(const LaunchData& d) const {
    if (d.IsStart())
        return glm::vec3(0.0f);
    // Start minus current, so the vector points against the drag.
    glm::vec2 v = (d.StartPosition() - d.CurrentPosition()) * _physicConfig->DragScale();
    const float s = glm::dot(v, v);
    // Shortens the vector but keeps its direction: (15, 20) with a maximum force of 10 becomes (6,
    // 8), returned as (6, 0, 8).
    if (s > _physicConfig->SqrMaxForce())
        v = glm::normalize(v) * _physicConfig->MaxForce();
    // Compares the length before the clamp. A drag that is too weak gives zero, which
    // SetLaunchData treats as too short.
    if (s < _physicConfig->SqrMinForce())
        return glm::vec3(0.0f);
    // The screen's horizontal axis is world x, its vertical axis world z: the ball flies opposite
    // to the drag, like a slingshot.
    return glm::vec3(v.x, 0.0f, v.y);
}

void PlayerBehaviour::SetLaunchData(const LaunchData& d) {
    // Drags during a running shot are ignored until ReInit.
    if (!_dragEnabled)
        return;
    glm::vec2 local(0.0f);
    if (_touchZone != nullptr &&
        _touchZone->ScreenPointToLocal(d.ScreeenStartPosition(), d.Camera(), local)) {
        _touchZone->Show(true);
        _touchZone->SetAnchoredPosition(local);
    }
    const glm::vec3 v = GetLaunchVector(d);
    const float sqrLength = glm::dot(v, v);
    // Cleared on every call, so only the branches that still aim leave a state for the displays.
    _aim = AimState{};
    // The limit is on the squared length, so it means a length below 0.1.
    if (sqrLength < 0.01f) {
        // Too short to launch; the ball stays ready.
        ShowVisualization(false);
        if (d.IsEnd())
            ShowTouchZone(false);
    } else if (IsWrongWay(v)) {
        // A slingshot pulled towards the target would throw the ball away behind it: nothing
        // launches, the ball stays ready and the displays ask to pull back.
        ShowVisualization(false);
        if (d.IsEnd()) {
            ShowTouchZone(false);
            ++_cancelledReleases;
        } else {
            // Keeps the aim active but flagged as wrong way, with the same force ratio as a normal
            // aim.
            _aim = AimState{true, true, v, sqrLength / _physicConfig->SqrMaxForce()};
        }
    } else if (d.IsEnd()) {
        ShowTouchZone(false);
        ShowVisualization(false);
        if (_rigidBody != nullptr) {
            _rigidBody->SetSolverIterations(_physicConfig->PlayerSolverIteration());
            // An impulse acts once and is divided by the mass, so v sets the launch momentum, not
            // the speed.
            _rigidBody->AddForce(v, Engine::ForceMode::Impulse);
        }
        // Started here because a floor the ball already rests on is in _floorContacts and will not
        // start the trail again.
        if (_trailEffect != nullptr)
            _trailEffect->Play();
        if (_physicsSpawner != nullptr)
            _physicsSpawner->UseBall();
        ++_launches;
        _dragEnabled = false;
    } else {
        // A ratio of squares: half the maximum force gives 0.25, and the clamp in GetLaunchVector
        // keeps it at about 1 or less. The scale curves are read with this value.
        const float r = sqrLength / _physicConfig->SqrMaxForce();
        _aim = AimState{true, false, v, r};
        ShowVisualization(true);
        if (_visualization != nullptr) {
            _visualization->SetLocalScale(
                {_visualizationXScale.Evaluate(r), 1.0f, _visualizationZScale.Evaluate(r)});
            _visualization->SetLocalRotation(LookRotation(v));
        }
    }
}

void PlayerBehaviour::OnCollisionEnter(const Engine::Collision& collision) {
    AddFloorContact(collision.gameObject);
    // Reported for whatever the ball hits, not just floors.
    if (_physicsSpawner != nullptr && collision.gameObject != nullptr)
        _physicsSpawner->ColorTouchedByPlayer(*collision.gameObject);
}

void PlayerBehaviour::OnCollisionExit(const Engine::Collision& collision) {
    RemoveFloorContact(collision.gameObject);
}

void PlayerBehaviour::OnTriggerEnter(Engine::Collider& other) {
    if (other.GameObject().Layer() == _itemTriggerLayer && _physicsSpawner != nullptr)
        _physicsSpawner->Collect(other.GameObject());
}

void PlayerBehaviour::OnTriggerExit(Engine::Collider& other) {
    const Engine::GameObject& object = other.GameObject();
    if (object.Layer() != _defaultLayer || !object.CompareTag("Respawn"))
        return;
    // Fell off the play area.
    const glm::vec3 position = Transform().Position();
    // This also makes CheckForEnd report the end of the shot. The position was read beforehand for
    // the burst.
    GameObject().SetActive(false);
    if (_poufEffect != nullptr)
        _poufEffect->Emit(FallOffBurstCount, position);
}

void PlayerBehaviour::AddFloorContact(const Engine::GameObject* object) {
    // Each object is listed once, so a single exit removes it completely.
    if (object == nullptr ||
        std::find(_floorContacts.begin(), _floorContacts.end(), object) != _floorContacts.end())
        return;
    if (object->Layer() != _defaultLayer || !object->CompareTag("Floor"))
        return;
    _floorContacts.push_back(object);
    // A ball waiting at the start touches the floor too; its trail only follows a launched ball.
    if (_trailEffect != nullptr && !_dragEnabled && !_trailEffect->IsPlaying())
        _trailEffect->Play();
}

void PlayerBehaviour::RemoveFloorContact(const Engine::GameObject* object) {
    auto it = std::find(_floorContacts.begin(), _floorContacts.end(), object);
    // Objects that are not floors were never listed, so their exits end here and cannot stop the
    // trail.
    if (it == _floorContacts.end())
        return;
    _floorContacts.erase(it);
    // Rolling from floor A onto B, the list goes from A to A and B to B, so the trail runs on; it
    // stops only when the last floor is left.
    if (_trailEffect != nullptr && _trailEffect->IsPlaying() && _floorContacts.empty())
        _trailEffect->Stop();
}

void PlayerBehaviour::ShowVisualization(bool shown) {
    if (_visualization != nullptr)
        _visualization->GameObject().SetActive(shown);
}

void PlayerBehaviour::ShowTouchZone(bool shown) {
    if (_touchZone != nullptr)
        _touchZone->Show(shown);
}
