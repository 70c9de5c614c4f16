/*
 * Runs one shot-based physics level from start to finish: it spawns a platform's pieces, steps the
 * physics at a fixed rate, spreads touches between pieces, removes and scores the touched ones,
 * and decides when to go on, retry or end. LoadLevels fills the platform list and SpawnPlatform
 * builds one platform; UseBall then opens a shot, Update runs the steps and CheckForEnd closes it.
 * A level object moves from _toCollide to _collided on its first touch and is released from there
 * once its destroy step is reached. Contact handlers mostly record pairs and explosions, which
 * Simulate resolves after the world has stepped. Init has to come before Start, which subscribes
 * to the services it stores.
 */
#include "game/Runtime/PhysicsSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextLabel.h"
#include "framework/Common/Rx/RxExtensions.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/Common/User/User.h"
#include "game/Effects/IImpactListener.h"
#include "game/Flow/Interfaces/IArcadeScoreStream.h"
#include "game/Flow/Interfaces/IBonusThemeTrigger.h"
#include "game/Flow/Interfaces/IEndGameFlowEndedStream.h"
#include "game/Flow/Interfaces/ILevelCompleteWrapper.h"
#include "game/Flow/Interfaces/ILevelFailedWrapper.h"
#include "game/Flow/Interfaces/ILevelProgressStream.h"
#include "game/Level/ColliderData.h"
#include "game/Level/CollisionData.h"
#include "game/Level/ColorPropagationConfig.h"
#include "game/Level/LevelDefinition.h"
#include "game/Level/PhysicConfig.h"
#include "game/Objects/ColorPropagation.h"
#include "game/Objects/ExplosionBehaviour.h"
#include "game/Objects/ExplosionPool.h"
#include "game/Objects/MovingPart.h"
#include "game/Objects/ObjectCollision.h"
#include "game/Objects/TouchedColor.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/CameraBumpAnimation.h"
#include "game/Runtime/CameraFraming.h"
#include "game/Runtime/ICrashReporter.h"
#include "game/Runtime/IPlayableAnimation.h"
#include "game/Runtime/LevelObjectPool.h"
#include "game/Runtime/TemplateRegistry.h"
#include "game/Walls/WallMeshGeneration.h"

#include <fmt/format.h>

#include <utility>

namespace {

// No rotation: glm's quaternion constructor takes w first.
constexpr glm::quat Identity{1.0f, 0.0f, 0.0f, 0.0f};

Engine::GameObject& SourceObject(const CollisionData& c) {
    return c.source->GameObject();
}

// The result may be null, so both contact handlers test it before they read a layer.
Engine::GameObject* OtherObject(const CollisionData& c) {
    return c.collision.gameObject;
}

}  // namespace

// Layer numbers are looked up once here, so the three names have to be in the shared registry
// before a spawner is constructed. The reserves keep the lists from growing during play as long as
// a platform stays within the capacities.
PhysicsSpawner::PhysicsSpawner(PhysicsSpawnerReferences references, PhysicsSpawnerSettings settings)
    : _refs(references), _settings(settings) {
    _platformsList.reserve(PlatformsCapacity);
    _toTest.reserve(ToTestCapacity);
    _toExplode.reserve(ToExplodeCapacity);
    _temp.reserve(TempCapacity);
    _toUpdate.reserve(ToUpdateCapacity);
    _collectible.reserve(CollectibleCapacity);
    const Engine::LayerRegistry& layers = Engine::LayerRegistry::Shared();
    _playerLayer = layers.NameToLayer("Player");
    _objectLayer = layers.NameToLayer("Object");
    _itemTriggerLayer = layers.NameToLayer("ItemTrigger");
}

PhysicsSpawner::~PhysicsSpawner() = default;

// Any of these services may be null: each use tests its pointer first. The user and end-of-game
// streams are read in Start, so setting them later would leave them without a subscription.
void PhysicsSpawner::Init(std::shared_ptr<ILevelCompleteWrapper> levelCompleteWrapper,
                          std::shared_ptr<ILevelFailedWrapper> levelFailedWrapper,
                          std::shared_ptr<ILevelProgressStream> levelProgressStream,
                          std::shared_ptr<Common::User::IUserLoggedStream> userLoggedStream,
                          std::shared_ptr<IEndGameFlowEndedStream> endGameFlowEndedStream,
                          std::shared_ptr<IArcadeScoreStream> arcadeScoreStream,
                          std::shared_ptr<IBonusThemeTrigger> themeStream,
                          Di::OptionalId<"StrikeAnimation", IPlayableAnimation> strikeAnimation,
                          Di::OptionalId<"BonusAnimation", IPlayableAnimation> bonusAnimation,
                          Di::Optional<ICrashReporter> crashReporter) {
    _levelCompleteWrapper = std::move(levelCompleteWrapper);
    _levelFailedWrapper = std::move(levelFailedWrapper);
    _levelProgressStream = std::move(levelProgressStream);
    _userLoggedStream = std::move(userLoggedStream);
    _endGameFlowEndedStream = std::move(endGameFlowEndedStream);
    _arcadeScoreStream = std::move(arcadeScoreStream);
    _themeStream = std::move(themeStream);
    _strikeAnimation = strikeAnimation.Get();
    _bonusAnimation = bonusAnimation.Get();
    _crashReporter = crashReporter.Get();
}

// ---- First frame -------------------------------------------------------------------------------

void PhysicsSpawner::Start() {
    // Pieces left under the spawner from authoring go; a platform already loaded stays.
    Engine::Transform& self = Transform();
    // Walks from the last child down, because destroying one shortens the child list and would
    // shift those after it.
    for (std::size_t i = self.ChildCount(); i-- > 0;) {
        Engine::GameObject& child = self.GetChild(i).GameObject();
        // Explosion spheres are spared as well, since ExplosionSolverIteration parents them under
        // the spawner while the pool still owns them.
        if (!_spawned.Contains(&child) && child.GetComponent<ExplosionBehaviour>() == nullptr)
            Engine::DestroyImmediate(child);
    }
    _timer = 0.0f;
    // Each collected item is paired with the latest logged-in user, who is credited 1.
    if (_userLoggedStream != nullptr) {
        _disposables.Add(Common::RxExtensions::WithLatestFromSelectRight(_collect, _userLoggedStream)
                             .Subscribe([](const std::shared_ptr<Common::User::User>& user) {
                                 // The stream can deliver a null user, in which case nothing is
                                 // credited.
                                 if (user != nullptr)
                                     user->CreditRewardReceived(1, true);
                             }));
    }
    // Continuing after running out of balls grants a level's worth of balls and resumes the same
    // platform with the pieces still standing.
    if (_endGameFlowEndedStream != nullptr) {
        _disposables.Add(_endGameFlowEndedStream->Subscribe([this](EndGameFlowEndedResult result) {
            if (result != EndGameFlowEndedResult::Continue)
                return;
            // The balls have to be added before NextBall, which would report a failure again if it
            // still found none.
            SetNbBalls(_nbBalls + _nbBallsPerLevel);
            NextBall();
        }));
    }
}

void PhysicsSpawner::OnDestroy() {
    _disposables.Dispose();
}

// ---- Levels and platforms ----------------------------------------------------------------------

void PhysicsSpawner::LoadLevels(int levelIndex, std::span<const Platform> levels, int nbBallsPerLevel) {
    _levelIndex = levelIndex;
    _levelScore = 0;
    SetNbBalls(nbBallsPerLevel);
    _nbBallsPerLevel = nbBallsPerLevel;
    // Null entries are left out, so platform indexes count playable platforms: {A, null, B} gives
    // A index 0 and B index 1.
    _platformsList.clear();
    for (const Platform& level : levels)
        if (level != nullptr)
            _platformsList.push_back(level);
    if (_platformsList.empty())
        return;
    SpawnPlatform(0);
}

void PhysicsSpawner::SpawnPlatform(int index) {
    // Gives this load its own number, which the camera bump callback in CheckForEnd compares to
    // notice that another platform was loaded meanwhile.
    ++_platformsSpawned;
    _currentPlatformIdx = index;
    if (_levelProgressStream != nullptr)
        _levelProgressStream->Start(index);
    SpawnLevel(*_platformsList[static_cast<std::size_t>(index)]);
    // SpawnLevel has just filled _toCollide, so an empty map means the platform has no level
    // objects to hit. Clearing the first-ball flag also rules out the strike bonus there.
    if (_toCollide.Empty()) {
        // A bonus platform: one ball, whatever was left.
        _firstBallForPlatform = false;
        SetNbBalls(1);
        if (_bonusAnimation != nullptr)
            _bonusAnimation->Play(true);
        if (_themeStream != nullptr)
            _themeStream->BonusTheme();
    } else {
        _firstBallForPlatform = true;
    }
}

// Replaces whatever is on the board with this platform. The definition is kept by address, so it
// has to stay alive as long as the platform is in play.
void PhysicsSpawner::SpawnLevel(const LevelDefinition& platform) {
    // Set before anything is built, so that a crash during spawning already names this platform.
    if (_crashReporter != nullptr)
        _crashReporter->SetCustomKey("levelInfo", platform.name);
    _won = false;
    _launched = false;
    _simulating = true;
    // InstantiateLevel and CreateFloors read the platform from this member, so it has to be set
    // before they run.
    _currentLevel = &platform;
    Clear(true);
    _nbObjectToCollide = 0;
    InstantiateLevel(true);
    if (_refs.cameraCenter != nullptr)
        _refs.cameraCenter->SetLocalPosition(platform.CameraCenterForPlay());
    if (_refs.physicArea != nullptr)
        _refs.physicArea->SetLocalScale(platform.physicAreaSize);
    if (_refs.player != nullptr)
        _refs.player->Init(platform);
    // The mirror goes on the spawner, floor and ground alike, so pieces and floor flip together.
    // Pieces are its children with authored local poses, so they follow without being touched.
    const glm::vec3 mirror = platform.MirrorScale();
    Transform().SetLocalScale(mirror);
    if (_refs.floorMesh != nullptr)
        _refs.floorMesh->Transform().SetLocalScale(mirror);
    if (_refs.outerMesh != nullptr)
        _refs.outerMesh->Transform().SetLocalScale(mirror);
    if (!_toCollide.Empty())
        FadeCounter(1.0f);
    // Moving parts start after all pieces are in place and the mirror scale is set.
    for (MovingPart* part : _toUpdate)
        part->Init();
    // Poses and scales were written through transforms above; the physics world has to take them
    // over before the next step.
    if (_refs.world != nullptr)
        _refs.world->SyncTransforms();
    FrameCamera(platform);
}

// The waiting ball and every level object, as the board's camera has to show them; a bonus
// platform has none, and its collectibles are what the shot is for.
void PhysicsSpawner::FrameCamera(const LevelDefinition& platform) {
    if (_refs.cameraFraming == nullptr)
        return;
    std::vector<glm::vec3> points;
    if (_refs.player != nullptr)
        CameraFraming::AppendMeshCorners(_refs.player->GameObject(), points);
    for (const auto& entry : _toCollide)
        CameraFraming::AppendMeshCorners(*entry.key, points);
    if (_toCollide.Empty())
        for (const Engine::GameObject* collectible : _collectible)
            CameraFraming::AppendMeshCorners(*collectible, points);
    _refs.cameraFraming->Frame(platform.CameraCenterForPlay(), std::move(points));
}

// Level objects come from the objects list and go to _toCollide with their contact handlers; the
// parts list gives scenery and collectibles. Entries whose template can't be found are skipped.
void PhysicsSpawner::InstantiateLevel(bool usePool) {
    for (const ObjectReference& entry : _currentLevel->objects) {
        Engine::GameObject* object = InitObject(entry, usePool);
        if (object == nullptr)
            continue;
        ObjectCollision* oc = object->GetComponent<ObjectCollision>();
        if (oc == nullptr)
            continue;  // not a level object after all: it stays as a piece
        // Ignorable objects can still be touched and scored but don't count towards winning: ten
        // objects of which two are ignorable give a total of 8.
        if (!oc->CanBeIgnore())
            ++_nbObjectToCollide;
        oc->Init();
        RegisterUntouched(*oc);
        _toCollide.Set(object, oc);
    }
    for (const ObjectReference& entry : _currentLevel->parts) {
        Engine::GameObject* object = InitObject(entry, usePool);
        // A part counts as a collectible by its layer alone; Collect accepts just the objects
        // listed here.
        if (object != nullptr && object->Layer() == _itemTriggerLayer)
            _collectible.push_back(object);
    }
    CreateFloors();
}

// Creates one piece and files its components in the lookup maps that later steps use. Returns
// null, with nothing spawned, when the entry has no template or the registry doesn't know it.
Engine::GameObject* PhysicsSpawner::InitObject(const ObjectReference& entry, bool usePool) {
    const Engine::GameObject* original = entry.HasTemplate() && _refs.templates != nullptr
                                             ? _refs.templates->Find(entry.templateName)
                                             : nullptr;
    if (original == nullptr)
        return nullptr;
    Engine::Transform& self = Transform();
    const glm::vec3 position = self.TransformPoint(entry.position);
    const glm::quat rotation = self.Rotation() * entry.rotation;
    const bool pooled = usePool && _refs.objectPool != nullptr;
    Engine::GameObject& object = pooled ? _refs.objectPool->Spawn(*original, &self, position, rotation)
                                        : Engine::Instantiate(*original, &self, position, rotation);
    // The authored local pose exactly, whatever the spawner's pose.
    object.Transform().SetLocalPositionAndRotation(entry.position, entry.rotation);
    // Scale and velocities are set anew because a pooled piece can come back with those of its
    // last use.
    object.Transform().SetLocalScale(entry.scale);
    if (auto* body = object.GetComponent<Engine::Rigidbody>()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    // The value remembers whether the piece came from the pool; ReleaseObject and Clear use it to
    // choose between returning and destroying.
    _spawned.Set(&object, pooled);
    if (auto* wall = object.GetComponent<WallMeshGeneration>())
        wall->Init(entry.meshData, entry.meshUseCollider);
    if (auto* part = object.GetComponent<MovingPart>()) {
        _toUpdate.push_back(part);
        part->SetMovingDatas(entry.movingDatas);
    }
    // The highlight may sit on the piece itself or on a child; the piece itself is looked at
    // first.
    TouchedColor* highlight = object.GetComponent<TouchedColor>();
    if (highlight == nullptr)
        highlight = object.GetComponentInChildren<TouchedColor>();
    if (highlight != nullptr) {
        // Keyed by the object a contact names: the body's object, or the collider's when static.
        const bool hasBody = object.GetComponent<Engine::Rigidbody>() != nullptr;
        _toHighlight.Set(hasBody ? &object : &highlight->GameObject(), highlight);
        highlight->Init();
    }
    // Sets both values to 0 and pushes them out, so a reused piece doesn't show colour from its
    // last use, then leaves the component disabled.
    if (auto* color = object.GetComponent<ColorPropagation>()) {
        _toColor.Set(&object, color);
        color->SetToProperty(0.0f);
        color->SetCurrentProperty(0.0f);
        color->UpdateProperty();
        color->SetEnabled(false);
    }
    return &object;
}

void PhysicsSpawner::CreateFloors() {
    // Floor and ground meshes are fetched by the level's path. The colliders are given a mesh just
    // when it differs from the one they hold, so replaying a platform doesn't set the same
    // collision mesh again.
    const PlatformFloors::Meshes& meshes = _floors.For(_currentLevel->levelPath);
    if (_refs.floorColliderMesh != nullptr && _refs.floorColliderMesh->SharedMesh() != meshes.floor)
        _refs.floorColliderMesh->SetSharedMesh(meshes.floor);
    if (_refs.floorMesh != nullptr)
        _refs.floorMesh->SetSharedMesh(meshes.floor);
    if (_refs.outerColliderMesh != nullptr && _refs.outerColliderMesh->SharedMesh() != meshes.outer)
        _refs.outerColliderMesh->SetSharedMesh(meshes.outer);
    if (_refs.outerMesh != nullptr)
        _refs.outerMesh->SetSharedMesh(meshes.outer);
}

// ---- Frame update and steps --------------------------------------------------------------------

void PhysicsSpawner::Update() {
    if (!_simulating || _refs.physicConfig == nullptr)
        return;
    _timer += Engine::Time::DeltaTime();
    // Frame time is saved up and spent in fixed steps. With a step of 0.25 and 0.625 saved, two
    // steps run and 0.125 is carried over. With doubleSpeed and a doubleTiming of 0.5, each step
    // costs 0.125, so four steps of the same length run in that frame.
    const float step = _refs.physicConfig->FixedTime();
    float consume = _settings.doubleSpeed ? step * _settings.doubleTiming : step;
    // A step that consumed no time would never end the loop.
    if (step <= 0.0f)
        return;
    if (consume <= 0.0f)
        consume = step;
    while (_timer >= step) {
        _timer -= consume;
        Simulate(step);
    }
    // The end is checked once per frame, after all its steps, and ValidateTmp follows, so the
    // ScoreTmp calls of those steps come before it.
    CheckForEnd();
    if (_arcadeScoreStream != nullptr)
        _arcadeScoreStream->ValidateTmp();
}

// One fixed step. Parts, pre-contact work, spheres and ball friction are updated before the world
// moves; the contacts it reports are then resolved, and removals come last.
void PhysicsSpawner::Simulate(float fixedTime) {
    for (MovingPart* part : _toUpdate)
        part->Simulate();
    for (auto& entry : _toCollide)
        entry.value->SimulatePreContact();
    if (_refs.explosionPool != nullptr) {
        // Counts down because returning a sphere takes it out of the range being walked.
        for (std::size_t i = _refs.explosionPool->Count(); i-- > 0;) {
            ExplosionBehaviour& sphere = _refs.explosionPool->At(i);
            if (!sphere.Simulate())
                _refs.explosionPool->Return(sphere);
        }
    }
    if (_refs.player != nullptr && _refs.player->RigidBody() != nullptr)
        _refs.physicConfig->UpdatePlayerFriction(*_refs.player->RigidBody(), _simulationStep);
    // Raised before the world steps, so touches made in this step carry its number and
    // CollisionStay can recognise them. It counts every step, whereas _simulationStep stands still
    // between shots.
    ++_stepsRun;
    if (_refs.world != nullptr)
        _refs.world->Step(fixedTime);
    // The order matters: spreading touches can queue further explosions, and those are spawned in
    // this same step. New spheres have their first Simulate in the next one.
    CollisionSolverIteration();
    ExplosionSolverIteration();
    DestroyCollided(false);
    // Step-based removal times and the shot's time limit run on this counter, so both are frozen
    // until a ball is launched.
    if (_launched)
        ++_simulationStep;
}

// ---- Contacts ----------------------------------------------------------------------------------

void PhysicsSpawner::Collision(const CollisionData& c) {
    // The source is a level object not touched before. A hit by the ball touches it at once for 2
    // points; contact with another level object is just recorded for CollisionSolverIteration.
    Engine::GameObject& go = SourceObject(c);
    Engine::GameObject* other = OtherObject(c);
    if (other == nullptr)
        return;
    if (other->Layer() == _playerLayer) {
        ObjectCollision& source = *c.source;
        ColorObject(go);
        // canExplode doubles as the mark that the object is already queued, so it explodes once. A
        // direct hit sets off both explosive types, whereas ResolveCollision sets off
        // Type::Explosion alone.
        if (!source.canExplode && (source.ContactType() == ObjectCollision::Type::Explosion ||
                                   source.ContactType() == ObjectCollision::Type::PlayerOnlyExplosion)) {
            _toExplode.push_back(&go);
            source.canExplode = true;
        }
        CollidedObject(go, 2, false);
    } else if (other->Layer() == _objectLayer && !(_collided.Contains(&go) && _collided.Contains(other))) {
        _toTest.emplace_back(&go, other);
    }
}

void PhysicsSpawner::CollisionStay(const CollisionData& c) {
    Engine::GameObject* other = OtherObject(c);
    if (other == nullptr || other->Layer() != _objectLayer || _collided.Contains(other))
        return;
    // An object touched during this step passes its touch on from the next step, whatever order
    // the physics delivers this step's contacts in: along a resting stack a touch climbs one object
    // per step.
    Engine::GameObject& go = SourceObject(c);
    if (const Pending* pending = _collided.Find(&go);
        pending != nullptr && pending->touchedInStep == _stepsRun)
        return;
    // Pairs in which neither side is touched are recorded too: a chain may reach one of them while
    // this step is being solved.
    _toTest.emplace_back(&go, other);
}

// An object that leaves is removed at once for 0 points, and this replaces points it was still
// waiting to be paid.
void PhysicsSpawner::Leave(ObjectCollision& source) {
    CollidedObject(source.GameObject(), 0, true);
}

// The push comes from the centre of the collider that hit it. Touched objects keep this handler,
// so they are pushed again, but their recorded score stays as it was.
void PhysicsSpawner::OnExplode(const ColliderData& c) {
    Engine::GameObject& go = c.source->GameObject();
    c.source->ExplodeAt(c.collider->GameObject().Transform().Position(), *_refs.physicConfig);
    ResolveCollision(go, *c.source);
}

// Touch passed on by a neighbour or an explosion, worth 1 point. Queuing an explosive object here
// is what lets explosions set each other off.
void PhysicsSpawner::ResolveCollision(Engine::GameObject& go, ObjectCollision& oc) {
    if (!oc.canExplode && oc.ContactType() == ObjectCollision::Type::Explosion) {
        _toExplode.push_back(&go);
        oc.canExplode = true;
    }
    ColorObject(go);
    CollidedObject(go, 1, false);
}

void PhysicsSpawner::ColorObject(const Engine::GameObject& go) {
    if (ColorPropagation** color = _toColor.Find(&go))
        (*color)->Touched(_refs.colorPropagation->PlayerPropagation());
}

// Colours and highlights a piece the ball has hit and reports the ball's current speed to the
// impact listener. It neither scores the piece nor moves it to _collided.
void PhysicsSpawner::ColorTouchedByPlayer(Engine::GameObject& go) {
    ColorObject(go);
    if (TouchedColor** highlight = _toHighlight.Find(&go))
        (*highlight)->TouchedByPlayer(false);
    if (_impacts != nullptr && _refs.player != nullptr && _refs.player->RigidBody() != nullptr)
        _impacts->PieceTouched(go, glm::length(_refs.player->RigidBody()->Velocity()));
}

// Moves an object from _toCollide to _collided on its first touch, and that touch fixes its score:
// hit by the ball for 2 and then reached by a chain for 1, it stays at 2. Objects in neither map
// are ignored. An immediate call is the exception and overwrites a pending entry.
void PhysicsSpawner::CollidedObject(Engine::GameObject& go, int score, bool immediate) {
    if (immediate) {
        if (Pending* pending = _collided.Find(&go)) {
            // Its handlers stay as they are; pending points are replaced.
            pending->info = DestroyInfo(pending->info.ObjectCollision(), _simulationStep, *_refs.physicConfig,
                                        true, score);
            // The replaced entry has its own burst step, so the burst is allowed again.
            pending->burst = false;
            return;
        }
    }
    ObjectCollision** found = _toCollide.Find(&go);
    if (found == nullptr)
        return;
    ObjectCollision* oc = *found;
    RegisterTouched(*oc);
    // Keeps the step of the touch, so the object passes it on from the next step through
    // CollisionStay.
    _collided.Set(
        &go, Pending{DestroyInfo(oc, _simulationStep, *_refs.physicConfig, immediate, score), _stepsRun});
    _toCollide.Erase(&go);
}

// The first two slots serve an untouched object: new contacts and lasting ones. The handlers
// capture this spawner, so they have to be cleared before a piece is handed back.
void PhysicsSpawner::RegisterUntouched(ObjectCollision& oc) {
    oc.Register([this](CollisionData c) { Collision(c); }, [this](CollisionData c) { CollisionStay(c); },
                nullptr, [this](ObjectCollision& source) { Leave(source); },
                [this](ColliderData c) { OnExplode(c); });
}

// After the first touch the new-contact handler is dropped, so another hit by the ball can't
// score. CollisionStay moves to the third slot, so the object goes on touching its neighbours.
void PhysicsSpawner::RegisterTouched(ObjectCollision& oc) {
    oc.Register(
        nullptr, nullptr, [this](CollisionData c) { CollisionStay(c); },
        [this](ObjectCollision& source) { Leave(source); }, [this](ColliderData c) { OnExplode(c); });
}

void PhysicsSpawner::CollisionSolverIteration() {
    // Every chain of pairs recorded in this step spreads, whatever the order they came in: after
    // each resolution the scan starts again from the last pair.
    std::size_t i = _toTest.size();
    // With A touched and the pairs (A,B), (B,C), the scan meets (B,C) first and skips it, then
    // touches B through (A,B). Starting over, it finds (B,C) with one side touched and reaches C.
    // Each restart follows an object leaving _toCollide, so the loop ends.
    while (i-- > 0) {
        auto [a, b] = _toTest[i];
        const bool aTouched = _collided.Contains(a);
        // Equal means both sides are touched or neither is, so there is nothing to pass on for
        // now.
        if (aTouched == _collided.Contains(b))
            continue;
        Engine::GameObject* untouched = aTouched ? b : a;
        ObjectCollision** oc = _toCollide.Find(untouched);
        // A body on the "Object" layer that is not a level object cannot be touched.
        if (oc == nullptr)
            continue;
        ResolveCollision(*untouched, **oc);
        i = _toTest.size();
    }
    _toTest.clear();
}

void PhysicsSpawner::ExplosionSolverIteration() {
    for (Engine::GameObject* go : _toExplode) {
        if (_refs.explosionPool == nullptr)
            break;
        ExplosionBehaviour* sphere =
            _refs.explosionPool->Spawn(go->Transform().Position(), Identity, nullptr);
        // The pool may have no sphere to give; that explosion is then skipped.
        if (sphere == nullptr)
            continue;
        // A reused sphere may still hold the values of its last run, so both start from 0.
        sphere->SetRay(0.0f);
        sphere->SetTiming(0);
        sphere->Transform().SetParent(&Transform(), true);
        if (_impacts != nullptr)
            _impacts->Exploded(go->Transform().Position());
    }
    _toExplode.clear();
}

// Handles touched objects in two stages: at the burst step the effects play and the points are
// paid, and at the destroy step the object goes. With all set, both happen now, so points not yet
// paid are still counted.
void PhysicsSpawner::DestroyCollided(bool all) {
    for (auto& entry : _collided) {
        Pending& pending = entry.value;
        const DestroyInfo& info = pending.info;
        auto* go = const_cast<Engine::GameObject*>(entry.key);
        // A removal bursts once, even while the step counter stands still between shots.
        if (!pending.burst && (all || info.PoufEffectStep() == _simulationStep)) {
            pending.burst = true;
            const glm::vec3 p = go->Transform().Position();
            Emit(_refs.poufEffect, _settings.pouffEffectBurstCount, p);
            if (_impacts != nullptr)
                _impacts->PieceBursts(*go, p, info.Score());
            // A score of 0 gives the plain burst alone, 1 adds the first gain effect, and anything
            // higher adds the second.
            if (info.Score() > 0) {
                if (info.Score() == 1)
                    Emit(_refs.gain1Effect, _settings.gain1EffectBurstCount, p);
                else
                    Emit(_refs.gain2Effect, _settings.gain2EffectBurstCount, p);
                _levelScore += info.Score();
                if (_arcadeScoreStream != nullptr)
                    _arcadeScoreStream->ScoreTmp(info.Score());
            }
        }
        if (all || _simulationStep >= info.DestroyStep())
            _temp.push_back(go);
    }
    // Objects are gathered first and removed here, because erasing from _collided inside the loop
    // above would disturb its iteration.
    for (Engine::GameObject* go : _temp) {
        if (Pending* pending = _collided.Find(go))
            pending->info.ObjectCollision()->ClearHandlers();
        // Has to come before the _spawned entry is erased, since ReleaseObject looks there to see
        // whether the piece is pooled.
        ReleaseObject(*go);
        _spawned.Erase(go);
        _collided.Erase(go);
    }
    _temp.clear();
}

// ---- End of shot -------------------------------------------------------------------------------

void PhysicsSpawner::CheckForEnd() {
    // Between shots there is nothing to judge, and a platform already finished isn't judged twice.
    if (!_launched)
        return;
    if (!_won) {
        int remaining = 0;
        for (const auto& entry : _toCollide)
            if (!entry.value->CanBeIgnore())
                ++remaining;
        // Progress is the share of counted objects already touched: with 8 in total and 2
        // remaining it is 1 - 2/8 = 0.75.
        if (remaining > 0) {
            const float progress =
                remaining < _nbObjectToCollide
                    ? 1.0f - static_cast<float>(remaining) / static_cast<float>(_nbObjectToCollide)
                    : 0.0f;
            if (_levelProgressStream != nullptr)
                _levelProgressStream->Progress(progress);
        } else {
            if (_levelProgressStream != nullptr)
                _levelProgressStream->Progress(1.0f);
            // Latched, so the strike bonus below is given at most once per platform, and just when
            // the platform's first ball did it.
            _won = true;
            if (_firstBallForPlatform) {
                if (_strikeAnimation != nullptr)
                    _strikeAnimation->Play(true);
                _levelScore += StrikeScore;
                if (_arcadeScoreStream != nullptr)
                    _arcadeScoreStream->Score(StrikeScore);
            }
            // On the last platform, with nothing to count and no collectible left, there is no
            // reason to wait for the ball, so the level completes without the bonus added further
            // down.
            if (!HasNext() && _nbObjectToCollide == 0 && _collectible.empty()) {
                Complete();
                return;
            }
        }
    }
    // Waits until every touched object has been removed, so its points are in before the shot is
    // closed.
    if (!_collided.Empty())
        return;
    // The shot lasts until the ball has come to rest or the step limit is reached, whichever is
    // first. Without a player the ball counts as resting.
    const bool ballMoving = _refs.player != nullptr && !_refs.player->CheckForEnd();
    if (_simulationStep < _refs.physicConfig->MaxSimulationDuration() && ballMoving)
        return;
    if (_won) {
        // The bonus grows with the level and the unused balls: level index 4 with 2 balls left
        // gives 4 + 3 * 2 + 1 = 11.
        _levelScore += _levelIndex + 3 * _nbBalls + 1;
        if (_arcadeScoreStream != nullptr)
            _arcadeScoreStream->Score(_levelIndex + 3 * _nbBalls + 1);
        if (HasNext()) {
            // Stops further end checks while the bump plays; otherwise each frame would add the
            // bonus and start it again.
            _launched = false;
            if (_refs.cameraBump != nullptr) {
                // A level loaded while the bump plays makes its end stale.
                _refs.cameraBump->Play([this, platform = _platformsSpawned] {
                    if (platform == _platformsSpawned)
                        LoadNext();
                });
            } else {
                LoadNext();
            }
        } else {
            Complete();
        }
    } else {
        NextBall();
    }
}

// Readies the same platform for another ball, or reports the failure and halts the simulation when
// none is left. From here on clearing the platform no longer counts as a strike.
void PhysicsSpawner::NextBall() {
    _firstBallForPlatform = false;
    _launched = false;
    _simulating = _nbBalls > 0;
    if (_nbBalls <= 0) {
        if (_levelFailedWrapper != nullptr)
            _levelFailedWrapper->Failed();
        return;
    }
    // UseBall restarts the step counter at 0, so removals scheduled during the last shot have to
    // be finished now.
    DestroyCollided(true);
    if (_refs.player != nullptr)
        _refs.player->ReInit();
    FadeCounter(1.0f);
}

void PhysicsSpawner::LoadNext() {
    if (!HasNext()) {
        Complete();
        return;
    }
    // Unused balls carry over: 2 left and 5 per level make 7. This comes before SpawnPlatform
    // because a bonus platform then sets the count to 1.
    SetNbBalls(_nbBalls + _nbBallsPerLevel);
    SpawnPlatform(_currentPlatformIdx + 1);
}

bool PhysicsSpawner::HasNext() const {
    // Adding 1 on the left avoids size() - 1, which would wrap around for an empty list.
    return static_cast<std::size_t>(_currentPlatformIdx) + 1 < _platformsList.size();
}

void PhysicsSpawner::Complete() {
    if (_levelCompleteWrapper != nullptr)
        _levelCompleteWrapper->Complete(_levelScore);
    // Keeps CheckForEnd from reporting the same completion on the next frame.
    _launched = false;
}

// Marks the launch: end checks and the step counter start running, and removal times and the step
// limit count from 0 for this ball.
void PhysicsSpawner::UseBall() {
    FadeCounter(0.0f);
    _launched = true;
    _simulationStep = 0;
    SetNbBalls(_nbBalls - 1);
}

void PhysicsSpawner::Collect(Engine::GameObject& item) {
    // Items not in the list are ignored, so a second contact with one already collected neither
    // credits nor emits twice.
    auto it = std::find(_collectible.begin(), _collectible.end(), &item);
    if (it == _collectible.end())
        return;
    _collectible.erase(it);
    // Read before the item is released, because the burst has to appear where it was.
    const glm::vec3 position = item.Transform().Position();
    ReleaseObject(item);
    _spawned.Erase(&item);
    Emit(_refs.collectEffect, _settings.collectEffectBurstCount, position);
    // Triggers the credit set up in Start.
    _collect.OnNext(Rx::Unit{});
}

// Every change of the count goes through here so the label stays in step; 3 balls show as "x3".
void PhysicsSpawner::SetNbBalls(int balls) {
    _nbBalls = balls;
    if (_refs.ballCounter != nullptr)
        _refs.ballCounter->SetText(fmt::format("x{0}", balls));
}

// ---- Clearing ----------------------------------------------------------------------------------

void PhysicsSpawner::Clear(bool usePool) {
    // ReleaseObject just looks up _spawned and leaves erasing to its callers, so it can be called
    // while the map is being walked.
    for (auto& entry : _spawned) {
        auto* object = const_cast<Engine::GameObject*>(entry.key);
        if (usePool && entry.value)
            ReleaseObject(*object);
        else
            Engine::Destroy(*object);
    }
    _spawned.Clear();
    // Pooled pieces outlive the platform, so their handlers must not go on calling into this
    // spawner.
    for (auto& entry : _toCollide)
        entry.value->ClearHandlers();
    for (auto& entry : _collided)
        entry.value.info.ObjectCollision()->ClearHandlers();
    _toCollide.Clear();
    _collided.Clear();
    _toColor.Clear();
    _toHighlight.Clear();
    _toTest.clear();
    _toExplode.clear();
    _temp.clear();
    _toUpdate.clear();
    _collectible.clear();
    // Spheres still growing from the old platform would otherwise reach the pieces of the next
    // one.
    if (_refs.explosionPool != nullptr)
        _refs.explosionPool->ReturnAll();
}

// Pooled pieces go back to the pool; anything else, including an object missing from _spawned, is
// destroyed. Callers therefore erase the entry afterwards.
void PhysicsSpawner::ReleaseObject(Engine::GameObject& object) {
    const bool* pooled = _spawned.Find(&object);
    if (pooled != nullptr && *pooled && _refs.objectPool != nullptr)
        _refs.objectPool->Return(object);
    else
        Engine::Destroy(object);
}

// ---- Small helpers -----------------------------------------------------------------------------

void PhysicsSpawner::FadeCounter(float alpha) {
    if (_refs.ballCounter != nullptr)
        _refs.ballCounter->FadeAlpha(alpha, CounterFadeDuration);
}

// Emitters are optional, so a missing one simply shows no effect.
void PhysicsSpawner::Emit(Engine::ParticleEmitter* emitter, int count, const glm::vec3& position) {
    if (emitter != nullptr)
        emitter->Emit(count, position);
}

// Null when the object is untouched or already removed. The pointer leads into the map, so it
// should be used at once and not kept across steps.
const DestroyInfo* PhysicsSpawner::FindCollided(const Engine::GameObject& object) const {
    const Pending* pending = _collided.Find(&object);
    return pending != nullptr ? &pending->info : nullptr;
}

// Replaces the contents of the caller's list, which can be reused between calls, with pooled and
// unpooled pieces alike.
void PhysicsSpawner::SpawnedObjects(std::vector<Engine::GameObject*>& out) const {
    out.clear();
    for (const auto& entry : _spawned)
        out.push_back(const_cast<Engine::GameObject*>(entry.key));
}
