/*
 * Builds the game scene in code, along with a separate scene of templates that the pools and the
 * level runtime draw on. The constructor runs the build steps in a fixed order, and each leaves
 * plain pointers in members that later steps read: the ball takes the effects and the marker, and
 * the runtime takes nearly everything. Moving a step ahead of one it reads from would hand on
 * pointers that are not set yet. The scenes, the physics world, the registry and the pools are
 * owned here through unique pointers.
 */
#include "game/Runtime/GameScene.h"

#include "engine/core/LayerRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/backend/Light.h"
#include "engine/render/backend/Material.h"
#include "engine/render/backend/PrimitiveMeshes.h"
#include "game/Objects/ExplosionBehaviour.h"
#include "game/Objects/ExplosionPool.h"
#include "game/Player/FakeRotationBasedOnRigidBody.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Player/TouchZoneMarker.h"
#include "game/Runtime/CameraBumpAnimation.h"
#include "game/Runtime/CameraFraming.h"
#include "game/Runtime/LevelObjectPool.h"
#include "game/Runtime/TemplateRegistry.h"

#include <initializer_list>
#include <memory>

namespace {

// RegisterLayers starts its search for free slots here, so it never gives a gameplay name a slot
// below 8.
constexpr int FirstGameplayLayer = 8;

}  // namespace

Engine::AnimationCurve GameSceneSettings::DefaultFovCurve() {
    return Engine::AnimationCurve{{0.0f, 1.0f}, {0.2f, 1.125f}, {0.4f, 1.0f}};
}

Engine::ParticleEmitterSettings GameSceneSettings::DefaultEffectSettings() {
    Engine::ParticleEmitterSettings settings;
    settings.shape = Engine::ParticleShape::Sphere;
    settings.radius = 0.5f;
    settings.startLifetime = 0.6f;
    settings.startSpeed = 3.0f;
    settings.startSize = 0.2f;
    // No steady stream: with a rate of 0 particles come from explicit Emit calls. BuildBall raises
    // the rate in its own copy for the trail.
    settings.rateOverTime = 0.0f;
    settings.maxParticles = 256;
    settings.playOnAwake = false;
    return settings;
}

// Can run again on the same registry, as happens when a second scene is built: names already
// present keep their numbers, and the missing ones take the next free slots.
void GameScene::RegisterLayers(Engine::LayerRegistry& registry) {
    int next = FirstGameplayLayer;
    for (const char* name : {PlayerLayer, ObjectLayer, ItemTriggerLayer, ExplosionLayer}) {
        if (registry.NameToLayer(name) >= 0)
            continue;
        // `next` is not advanced after a name is set, because this loop finds that slot taken on
        // the following pass. If slot 8 already has a foreign name and the rest are free, the four
        // names get 9, 10, 11 and 12.
        while (next < Engine::LayerRegistry::LayerCount && !registry.LayerToName(next).empty())
            ++next;
        registry.SetLayerName(next, name);
    }
}

// Switches off pairs by layer name, so the names must be registered first. Among the gameplay
// layers, explosions are left with ObjectLayer, and item triggers with PlayerLayer; their pair
// with explosions is already off through the first loop. Pairs not listed keep the setting they
// had.
void GameScene::ConfigureCollisionMatrix(Engine::PhysicsWorld& world) {
    const char* defaultLayer = Engine::LayerRegistry::DefaultLayerName;
    for (const char* other : {ExplosionLayer, defaultLayer, PlayerLayer, ItemTriggerLayer})
        world.SetLayerCollision(ExplosionLayer, other, false);
    for (const char* other : {ItemTriggerLayer, ObjectLayer, defaultLayer})
        world.SetLayerCollision(ItemTriggerLayer, other, false);
}

namespace {

// The looks of the pieces the scene builds itself; content templates register their own.
void RegisterSceneMaterials() {
    Engine::MaterialLibrary& library = Engine::MaterialLibrary::Shared();
    auto add = [&library](const char* name, Engine::Color color, float glossiness, bool transparent,
                          bool unlit = false) {
        // A material already in the shared library wins, so building another scene does not reset
        // a look that was registered or changed earlier.
        if (library.Find(name) != nullptr)
            return;
        Engine::Material material;
        material.name = name;
        material.color = color;
        material.glossiness = glossiness;
        material.transparent = transparent;
        // See-through pieces cast no shadow; the arrow and the explosion sphere would otherwise
        // throw a solid one on the floor.
        material.castShadows = !transparent;
        material.unlit = unlit;
        library.Set(material);
    };
    add("floor", {0.78f, 0.81f, 0.86f, 1.0f}, 0.05f, false);
    add("ground", {0.33f, 0.52f, 0.70f, 1.0f}, 0.0f, false);
    add("ball", {1.0f, 0.84f, 0.2f, 1.0f}, 0.8f, false);
    add("arrow", {1.0f, 1.0f, 1.0f, 0.75f}, 0.0f, true, true);
    add("explosion", {1.0f, 0.6f, 0.2f, 0.35f}, 0.0f, true, true);
}

}  // namespace

// The two configs are passed on by address to the components built here, so both must outlive the
// scene; a temporary would leave those pointers dangling.
GameScene::GameScene(const PhysicConfig& physicConfig, const ColorPropagationConfig& colorPropagation,
                     const GameSceneSettings& settings)
    : _templatesScene(std::make_unique<Engine::Scene>("templates", Engine::SceneKind::Templates)),
      _scene(std::make_unique<Engine::Scene>("game")) {
    // Comes first because the collision matrix, the explosion template and the ball all look up
    // their layers by name.
    RegisterLayers(Engine::LayerRegistry::Shared());
    RegisterSceneMaterials();
    CreateWorldAndPools(settings);
    BuildExplosionSphere(physicConfig, settings);
    BuildPlayArea();
    BuildFloorAndGround(settings);
    BuildSun();
    BuildCamera(settings);
    BuildEffectsAndMarkers(settings);
    BuildBall(physicConfig, settings);
    BuildRuntime(physicConfig, colorPropagation, settings);
}

// The physics world with the gameplay's collision matrix, the template registry and the pool of
// level pieces.
void GameScene::CreateWorldAndPools(const GameSceneSettings& settings) {
    _world = std::make_unique<Engine::PhysicsWorld>(*_scene, settings.physics);
    ConfigureCollisionMatrix(*_world);
    _templates = std::make_unique<TemplateRegistry>();
    _objectPool = std::make_unique<LevelObjectPool>(*_scene, settings.objectCapacity);
}

// The explosion sphere: a growing trigger that only level objects meet, pooled from its template.
void GameScene::BuildExplosionSphere(const PhysicConfig& physicConfig, const GameSceneSettings& settings) {
    Engine::GameObject& sphere = _templatesScene->CreateGameObject("Explosion");
    sphere.SetLayer(Engine::LayerRegistry::Shared().NameToLayer(ExplosionLayer));
    Engine::RigidbodySettings sphereBody;
    // Kinematic and without gravity, the sphere stays where it is put instead of falling or being
    // pushed by the pieces it meets.
    sphereBody.isKinematic = true;
    sphereBody.useGravity = false;
    sphere.AddComponent<Engine::Rigidbody>(sphereBody);
    // The radius starts at 0, so the sphere covers nothing until it grows. The collider and the
    // visible mesh are separate, which is why the behaviour below receives both the collider and
    // the visual's transform.
    auto& sphereCollider = sphere.AddComponent<Engine::SphereCollider>(0.0f);
    sphereCollider.SetTrigger(true);
    Engine::GameObject& sphereVisual = _templatesScene->CreateGameObject("Visual", &sphere.Transform());
    sphereVisual.AddComponent<Engine::MeshFilter>(
        Engine::PrimitiveMeshes::Shared(Engine::PrimitiveType::Sphere));
    sphereVisual.AddComponent<Engine::MeshRenderer>("explosion");
    sphere.AddComponent<ExplosionBehaviour>(&physicConfig, &sphereCollider, &sphereVisual.Transform());
    _explosionPool = std::make_unique<ExplosionPool>(*_scene, sphere, settings.explosionPoolSize);
}

// The play area: leaving the volume tagged "Respawn" is falling off the platform.
void GameScene::BuildPlayArea() {
    Engine::GameObject& area = _scene->CreateGameObject("PhysicArea");
    _physicArea = &area.Transform();
    _respawn = &_scene->CreateGameObject("Respawn", _physicArea);
    _respawn->SetTag("Respawn");
    // The box's centre is half a unit above the area's origin and scales with the parent:
    // stretching the area to 10 in height puts the centre at 5.
    auto& volume = _respawn->AddComponent<Engine::BoxCollider>(glm::vec3(1.0f), glm::vec3(0.0f, 0.5f, 0.0f));
    volume.SetTrigger(true);
    // It holds every piece of the platform: met in one pass rather than one pair per piece.
    volume.SetAreaTrigger(true);
}

// The floor and the ground around it, meshed per platform by the runtime.
void GameScene::BuildFloorAndGround(const GameSceneSettings& settings) {
    Engine::GameObject& floor = _scene->CreateGameObject("Floor");
    floor.SetTag("Floor");
    _floorMesh = &floor.AddComponent<Engine::MeshFilter>();
    floor.AddComponent<Engine::MeshRenderer>("floor");
    // The drawn mesh and the collision mesh are separate components and both start without
    // geometry. Whoever reshapes the floor has to update both, or the ball would roll on something
    // other than what is seen.
    _floorCollider = &floor.AddComponent<Engine::MeshCollider>();
    _floorCollider->SetMaterial(settings.floorMaterial);
    Engine::GameObject& outer = _scene->CreateGameObject("OuterGround");
    _outerMesh = &outer.AddComponent<Engine::MeshFilter>();
    outer.AddComponent<Engine::MeshRenderer>("ground");
    _outerCollider = &outer.AddComponent<Engine::MeshCollider>();
    // The same physics material as the floor, so contact does not change where one surface meets
    // the other.
    _outerCollider->SetMaterial(settings.floorMaterial);
}

// Sunlight from above and behind the camera, casting the pieces' shadows on the floor.
void GameScene::BuildSun() {
    Engine::GameObject& sun = _scene->CreateGameObject("Sun");
    // A positive pitch tilts downwards, the same sign that BuildCamera uses, so the light falls at
    // 55 degrees below the horizontal.
    sun.Transform().SetLocalRotation(Engine::Transform::EulerToQuaternion({55.0f, -30.0f, 0.0f}));
    Engine::LightSettings light;
    light.color = {1.0f, 0.96f, 0.9f, 1.0f};  // a warm key light against the cool sky ambient
    sun.AddComponent<Engine::Light>(light);
}

// The camera on its pivot, looking at the pivot, with its bump; the pivot frames each platform.
void GameScene::BuildCamera(const GameSceneSettings& settings) {
    Engine::GameObject& pivot = _scene->CreateGameObject("CameraCenter");
    _cameraCenter = &pivot.Transform();
    Engine::GameObject& cameraObject = _scene->CreateGameObject("Camera", _cameraCenter);
    cameraObject.Transform().SetLocalPosition(settings.cameraOffset);
    // The offset leads from the pivot to the camera, so its opposite looks back at the pivot. It
    // must not be zero, as a zero vector has no direction to normalise.
    const glm::vec3 look = glm::normalize(-settings.cameraOffset);
    // Pitch comes from the height of the look direction and yaw from its horizontal part, with no
    // roll. An offset of (0, 10, -10) gives a look of about (0, -0.71, 0.71), hence a pitch of 45
    // degrees and a yaw of 0.
    const glm::quat rotation = Engine::Transform::EulerToQuaternion(
        {glm::degrees(std::asin(-look.y)), glm::degrees(std::atan2(look.x, look.z)), 0.0f});
    cameraObject.Transform().SetLocalRotation(rotation);
    Engine::CameraSettings cameraSettings;
    cameraSettings.fieldOfView = settings.cameraFieldOfView;
    _camera = &cameraObject.AddComponent<Engine::Camera>(cameraSettings);
    _cameraBump = &cameraObject.AddComponent<CameraBumpAnimation>(_camera, settings.fovCurve);
    // The framing works out the camera's place from this offset and rotation, not from the
    // camera's transform. They must stay the same values as set on the camera above, or the board
    // would be fitted for a pose the camera does not have.
    _cameraFraming = &pivot.AddComponent<CameraFraming>(_camera, settings.cameraOffset, rotation);
}

// The burst emitters, the ball counter and the (hidden) touch marker.
void GameScene::BuildEffectsAndMarkers(const GameSceneSettings& settings) {
    // These five emitters have no parent, so they do not follow the ball as the trail does.
    _poufEffect = &AddEmitter("PoufEffect", settings.effectSettings);
    _gain1Effect = &AddEmitter("Gain1Effect", settings.effectSettings);
    _gain2Effect = &AddEmitter("Gain2Effect", settings.effectSettings);
    _collectEffect = &AddEmitter("CollectEffect", settings.effectSettings);
    _ballPoufEffect = &AddEmitter("BallPoufEffect", settings.effectSettings);
    Engine::GameObject& counter = _scene->CreateGameObject("BallCounter");
    _ballCounter = &counter.AddComponent<Engine::TextLabel>("x0");
    Engine::GameObject& marker = _scene->CreateGameObject("TouchZone");
    _touchZone = &marker.AddComponent<TouchZoneMarker>();
    marker.SetActive(false);
}

// The ball, its arrow, its trail and its rolling visual, driven by its PlayerBehaviour.
void GameScene::BuildBall(const PhysicConfig& physicConfig, const GameSceneSettings& settings) {
    Engine::GameObject& ball = _scene->CreateGameObject("Player");
    ball.SetLayer(Engine::LayerRegistry::Shared().NameToLayer(PlayerLayer));
    ball.SetTag("Player");
    auto& ballCollider = ball.AddComponent<Engine::SphereCollider>(settings.ballRadius);
    ballCollider.SetMaterial(settings.ballMaterial);
    auto& ballBody = ball.AddComponent<Engine::Rigidbody>(settings.ballBody);
    Engine::GameObject& arrow = _scene->CreateGameObject("Arrow", &ball.Transform());
    arrow.AddComponent<Engine::MeshFilter>(Engine::PrimitiveMeshes::Shared(Engine::PrimitiveType::Arrow));
    arrow.AddComponent<Engine::MeshRenderer>("arrow");
    arrow.SetActive(false);
    _visualization = &arrow.Transform();
    // A copy, so the changes for the trail do not reach the burst emitters built from the same
    // settings.
    Engine::ParticleEmitterSettings trailSettings = settings.effectSettings;
    // With the default lifetime of 0.6 s this keeps about 18 particles alive, far below the
    // default limit of 256.
    trailSettings.rateOverTime = 30.0f;
    trailSettings.startSpeed = 0.0f;
    _trailEffect = &AddEmitter("Trail", trailSettings, &ball.Transform());
    Engine::GameObject& visual = _scene->CreateGameObject("Visual", &ball.Transform());
    // The ball gets a mesh of its own because its vertices are scaled below. Doing that to the
    // shared sphere would also resize the explosion's visual.
    auto ballMesh =
        std::make_shared<Engine::MeshData>(Engine::PrimitiveMeshes::Create(Engine::PrimitiveType::Sphere));
    // Scaling by the diameter suits a sphere of radius 0.5: a ball radius of 0.3 gives a factor of
    // 0.6, and 0.5 * 0.6 = 0.3 matches the collider. The visual's transform can then keep a scale
    // of 1.
    for (glm::vec3& position : ballMesh->positions)
        position *= 2.0f * settings.ballRadius;
    // The bounds still describe the unscaled sphere at this point, and
    // CameraFraming::AppendMeshCorners relies on mesh bounds.
    ballMesh->RecalculateBounds();
    visual.AddComponent<Engine::MeshFilter>(std::move(ballMesh));
    visual.AddComponent<Engine::MeshRenderer>("ball");
    // The rolling is applied to this child, not to the ball object, so the arrow and the trail
    // beside it are not spun along.
    visual.AddComponent<FakeRotationBasedOnRigidBody>(&ballBody, settings.fakeRotationSpeed);

    PlayerBehaviourReferences ballRefs;
    ballRefs.rigidBody = &ballBody;
    ballRefs.rigidBodyOffset = settings.rigidBodyOffset;
    ballRefs.physicConfig = &physicConfig;
    ballRefs.visualization = _visualization;
    ballRefs.visualizationXScale = settings.visualizationXScale;
    ballRefs.visualizationZScale = settings.visualizationZScale;
    ballRefs.poufEffect = _ballPoufEffect;
    ballRefs.trailEffect = _trailEffect;
    ballRefs.touchZone = _touchZone;
    _player = &ball.AddComponent<PlayerBehaviour>(ballRefs);
}

// The level runtime, handed every piece built before it; the ball reports to it.
void GameScene::BuildRuntime(const PhysicConfig& physicConfig, const ColorPropagationConfig& colorPropagation,
                             const GameSceneSettings& settings) {
    // These are borrowed pointers: the world, the registry and both pools stay owned by this
    // scene, and the members read here were filled by the earlier build steps.
    PhysicsSpawnerReferences refs;
    refs.world = _world.get();
    refs.objectPool = _objectPool.get();
    refs.templates = _templates.get();
    refs.player = _player;
    refs.colorPropagation = &colorPropagation;
    refs.physicConfig = &physicConfig;
    refs.cameraCenter = _cameraCenter;
    refs.physicArea = _physicArea;
    refs.outerMesh = _outerMesh;
    refs.outerColliderMesh = _outerCollider;
    refs.floorMesh = _floorMesh;
    refs.floorColliderMesh = _floorCollider;
    refs.poufEffect = _poufEffect;
    refs.gain1Effect = _gain1Effect;
    refs.gain2Effect = _gain2Effect;
    refs.collectEffect = _collectEffect;
    refs.explosionPool = _explosionPool.get();
    refs.cameraBump = _cameraBump;
    refs.cameraFraming = _cameraFraming;
    refs.ballCounter = _ballCounter;
    Engine::GameObject& spawnerObject = _scene->CreateGameObject("PhysicsSpawner");
    _spawner = &spawnerObject.AddComponent<PhysicsSpawner>(refs, settings.spawner);
    // The spawner needs the player when it is constructed and the player needs the spawner, so
    // this second link can be made only once both exist.
    _player->SetPhysicsSpawner(_spawner);
}

// Both pools were built on a reference to the scene, and resetting them here keeps their end
// independent of the order in which the members are declared.
GameScene::~GameScene() {
    // The pools go while their scene still stands.
    _explosionPool.reset();
    _objectPool.reset();
}

// The template is registered while still bare, and the caller adds its components through the
// returned reference. That has to be finished before anything is spawned under the name. The
// original stays in the templates scene.
Engine::GameObject& GameScene::CreateTemplate(const std::string& name) {
    Engine::GameObject& original = _templatesScene->CreateGameObject(name);
    _templates->Register(name, original);
    return original;
}

Engine::ParticleEmitter& GameScene::AddEmitter(const char* name,
                                               const Engine::ParticleEmitterSettings& settings,
                                               Engine::Transform* parent) {
    Engine::GameObject& object = _scene->CreateGameObject(name, parent);
    return object.AddComponent<Engine::ParticleEmitter>(settings);
}
