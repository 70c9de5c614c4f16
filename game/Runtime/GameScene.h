#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorldSettings.h"
#include "engine/physics/RigidbodySettings.h"
#include "engine/render/ParticleEmitter.h"
#include "game/Content/ITemplateHost.h"
#include "game/Runtime/PhysicsSpawner.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <memory>
#include <string>

namespace Engine {
class Camera;
class LayerRegistry;
class MeshCollider;
class MeshFilter;
class PhysicsWorld;
class TextLabel;
}  // namespace Engine

class CameraBumpAnimation;
class CameraFraming;
class ColorPropagationConfig;
class ExplosionPool;
class LevelObjectPool;
class PhysicConfig;
class PlayerBehaviour;
class TemplateRegistry;
class TouchZoneMarker;

struct GameSceneSettings {
    Engine::PhysicsWorldSettings physics;
    PhysicsSpawnerSettings spawner;
    float ballRadius = 0.5f;                      // local units, before the ball scale
    glm::vec3 rigidBodyOffset{0.0f, 0.5f, 0.0f};  // ball-size units: the ball rests on the spawn point
    Engine::RigidbodySettings ballBody{};         // the ball's body
    Engine::PhysicMaterial ballMaterial{};        // the ball's surface
    Engine::PhysicMaterial floorMaterial{};       // the floor's and the ground's surface
    Engine::AnimationCurve fovCurve = DefaultFovCurve();  // camera bump: factor over seconds
    float cameraFieldOfView = 60.0f;                      // degrees
    glm::vec3 cameraOffset{0.0f, 12.0f, -14.0f};          // from the camera pivot, world units
    Engine::AnimationCurve visualizationXScale = Engine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.0f);
    Engine::AnimationCurve visualizationZScale = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
    float fakeRotationSpeed = 8.0f;      // 1/s, how fast the ball's visual follows its motion
    std::size_t explosionPoolSize = 32;  // spheres made up front
    std::size_t objectCapacity = 512;    // level pieces the pool keeps books of
    Engine::ParticleEmitterSettings effectSettings = DefaultEffectSettings();  // every burst emitter

    // Up by an eighth over 0.2 s and back over 0.2 s.
    static Engine::AnimationCurve DefaultFovCurve();
    static Engine::ParticleEmitterSettings DefaultEffectSettings();
};

// The game scene around the level runtime, built in code: the physics world with the game's layers
// and collision matrix, the runtime with its floor and ground, the play-area volume (a trigger
// tagged "Respawn"), the camera pivot with the camera and its bump, the ball with its aiming arrow,
// trail and touch marker, the burst emitters, the ball counter, the pools and the registry of
// object templates (a templates scene that platforms' template names resolve against).
//
// The runtime still needs its level-flow services (PhysicsSpawner::Init) before it plays. The
// scene is driven like any other: Update, LateUpdate and FlushDestroyed every frame.
class GameScene : public ITemplateHost {
public:
    // Layer names of the gameplay.
    static constexpr const char* PlayerLayer = "Player";
    static constexpr const char* ObjectLayer = "Object";
    static constexpr const char* ItemTriggerLayer = "ItemTrigger";
    static constexpr const char* ExplosionLayer = "Explosion";

    // The configs must outlive the scene.
    GameScene(const PhysicConfig& physicConfig, const ColorPropagationConfig& colorPropagation,
              const GameSceneSettings& settings = {});
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // Names the gameplay layers in `registry` where they are missing (first free layers from 8).
    static void RegisterLayers(Engine::LayerRegistry& registry);
    // Which gameplay layers meet: explosion spheres only reach level objects, collectibles only the
    // ball, and triggers never meet triggers.
    static void ConfigureCollisionMatrix(Engine::PhysicsWorld& world);

    Engine::Scene& Scene() { return *_scene; }
    Engine::Scene& TemplatesScene() { return *_templatesScene; }
    Engine::PhysicsWorld& World() { return *_world; }
    TemplateRegistry& Templates() { return *_templates; }
    LevelObjectPool& ObjectPool() { return *_objectPool; }
    ExplosionPool& Explosions() { return *_explosionPool; }
    PhysicsSpawner& Spawner() { return *_spawner; }
    PlayerBehaviour& Player() { return *_player; }
    Engine::Camera& Camera() { return *_camera; }
    CameraBumpAnimation& CameraBump() { return *_cameraBump; }
    CameraFraming& Framing() { return *_cameraFraming; }
    Engine::Transform& CameraCenter() { return *_cameraCenter; }
    Engine::Transform& PhysicArea() { return *_physicArea; }
    Engine::GameObject& RespawnVolume() { return *_respawn; }
    Engine::MeshFilter& FloorMesh() { return *_floorMesh; }
    Engine::MeshCollider& FloorCollider() { return *_floorCollider; }
    Engine::MeshFilter& OuterMesh() { return *_outerMesh; }
    Engine::ParticleEmitter& PoufEffect() { return *_poufEffect; }
    Engine::ParticleEmitter& Gain1Effect() { return *_gain1Effect; }
    Engine::ParticleEmitter& Gain2Effect() { return *_gain2Effect; }
    Engine::ParticleEmitter& CollectEffect() { return *_collectEffect; }
    Engine::ParticleEmitter& BallPoufEffect() { return *_ballPoufEffect; }
    Engine::ParticleEmitter& TrailEffect() { return *_trailEffect; }
    Engine::Transform& Visualization() { return *_visualization; }
    TouchZoneMarker& TouchZone() { return *_touchZone; }
    Engine::TextLabel& BallCounter() { return *_ballCounter; }

    // A new object template in the templates scene, registered under its name.
    Engine::GameObject& CreateTemplate(const std::string& name) override;

private:
    // The constructor's stages, in the order it runs them.
    void CreateWorldAndPools(const GameSceneSettings& settings);
    void BuildExplosionSphere(const PhysicConfig& physicConfig, const GameSceneSettings& settings);
    void BuildPlayArea();
    void BuildFloorAndGround(const GameSceneSettings& settings);
    void BuildSun();
    void BuildCamera(const GameSceneSettings& settings);
    void BuildEffectsAndMarkers(const GameSceneSettings& settings);
    void BuildBall(const PhysicConfig& physicConfig, const GameSceneSettings& settings);
    void BuildRuntime(const PhysicConfig& physicConfig, const ColorPropagationConfig& colorPropagation,
                      const GameSceneSettings& settings);

    Engine::ParticleEmitter& AddEmitter(const char* name, const Engine::ParticleEmitterSettings& settings,
                                        Engine::Transform* parent = nullptr);

    std::unique_ptr<Engine::Scene> _templatesScene;
    std::unique_ptr<Engine::Scene> _scene;
    std::unique_ptr<Engine::PhysicsWorld> _world;
    std::unique_ptr<TemplateRegistry> _templates;
    std::unique_ptr<LevelObjectPool> _objectPool;
    std::unique_ptr<ExplosionPool> _explosionPool;

    PhysicsSpawner* _spawner = nullptr;
    PlayerBehaviour* _player = nullptr;
    Engine::Camera* _camera = nullptr;
    CameraBumpAnimation* _cameraBump = nullptr;
    CameraFraming* _cameraFraming = nullptr;
    Engine::Transform* _cameraCenter = nullptr;
    Engine::Transform* _physicArea = nullptr;
    Engine::GameObject* _respawn = nullptr;
    Engine::MeshFilter* _floorMesh = nullptr;
    Engine::MeshCollider* _floorCollider = nullptr;
    Engine::MeshFilter* _outerMesh = nullptr;
    Engine::MeshCollider* _outerCollider = nullptr;
    Engine::ParticleEmitter* _poufEffect = nullptr;
    Engine::ParticleEmitter* _gain1Effect = nullptr;
    Engine::ParticleEmitter* _gain2Effect = nullptr;
    Engine::ParticleEmitter* _collectEffect = nullptr;
    Engine::ParticleEmitter* _ballPoufEffect = nullptr;
    Engine::ParticleEmitter* _trailEffect = nullptr;
    Engine::Transform* _visualization = nullptr;
    TouchZoneMarker* _touchZone = nullptr;
    Engine::TextLabel* _ballCounter = nullptr;
};
