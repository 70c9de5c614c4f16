#pragma once

#include "di/Id.h"
#include "di/Optional.h"
#include "engine/core/Component.h"
#include "game/Objects/ObjectMap.h"
#include "game/Player/IBallRuntime.h"
#include "game/Runtime/DestroyInfo.h"
#include "game/Runtime/PlatformFloors.h"
#include "rx/CompositeDisposable.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Common::User {
class IUserLoggedStream;
}
namespace Engine {
class MeshCollider;
class MeshFilter;
class ParticleEmitter;
class PhysicsWorld;
class TextLabel;
class Transform;
struct MeshData;
}  // namespace Engine

class CameraBumpAnimation;
class CameraFraming;
class ColorPropagation;
class ColorPropagationConfig;
class ExplosionPool;
class IArcadeScoreStream;
class IBonusThemeTrigger;
class ICrashReporter;
class IImpactListener;
class IEndGameFlowEndedStream;
class ILevelCompleteWrapper;
class ILevelFailedWrapper;
class ILevelProgressStream;
class IPlayableAnimation;
class LevelDefinition;
class LevelObjectPool;
class MovingPart;
class ObjectCollision;
class PhysicConfig;
class PlayerBehaviour;
class TemplateRegistry;
class TouchedColor;
struct CollisionData;
struct ColliderData;
struct ObjectReference;

// The scene pieces the level runtime works with. Every pointer is an authored reference that
// outlives the runtime; the ones marked optional may be null.
struct PhysicsSpawnerReferences {
    Engine::PhysicsWorld* world = nullptr;        // stepped by the runtime only
    LevelObjectPool* objectPool = nullptr;        // where level pieces come from and go back to
    const TemplateRegistry* templates = nullptr;  // resolves the template names of the platforms
    PlayerBehaviour* player = nullptr;
    const ColorPropagationConfig* colorPropagation = nullptr;
    const PhysicConfig* physicConfig = nullptr;
    Engine::Transform* cameraCenter = nullptr;  // camera pivot, placed per platform
    Engine::Transform* physicArea = nullptr;    // play-area volume, scaled per platform
    Engine::MeshFilter* outerMesh = nullptr;
    Engine::MeshCollider* outerColliderMesh = nullptr;
    Engine::MeshFilter* floorMesh = nullptr;
    Engine::MeshCollider* floorColliderMesh = nullptr;
    Engine::ParticleEmitter* poufEffect = nullptr;     // optional
    Engine::ParticleEmitter* gain1Effect = nullptr;    // optional
    Engine::ParticleEmitter* gain2Effect = nullptr;    // optional
    Engine::ParticleEmitter* collectEffect = nullptr;  // optional
    ExplosionPool* explosionPool = nullptr;
    CameraBumpAnimation* cameraBump = nullptr;  // optional: without it the next platform loads at once
    CameraFraming* cameraFraming = nullptr;     // optional: keeps the ball and the pieces on screen
    Engine::TextLabel* ballCounter = nullptr;   // optional
};

struct PhysicsSpawnerSettings {
    int pouffEffectBurstCount = 3;    // particles per removed object
    int gain1EffectBurstCount = 3;    // particles per object worth 1 point
    int gain2EffectBurstCount = 3;    // particles per object worth 2 points
    int collectEffectBurstCount = 3;  // particles per collectible taken
    bool doubleSpeed = false;         // fast-forward mode
    float doubleTiming = 0.5f;        // share of a step's time that one step consumes in fast-forward
};

// The level runtime. For one level it holds the platforms in play order, spawns the current one,
// steps the physics itself in fixed steps, keeps the books of touched objects and their removal,
// spreads touches from object to object and through explosions, scores removed objects and
// decides when a shot, a platform and the level are over. All gameplay timing counts whole steps.
//
// States: Idle (before the first level, after a failure), Aiming, Shot, Cleared, Between
// platforms, Completed; see Simulating(), Launched() and Won().
class PhysicsSpawner : public Engine::Component, public IBallRuntime {
public:
    // Capacities of the book-keeping collections, made once and reused for every platform.
    static constexpr std::size_t PlatformsCapacity = 32;
    static constexpr std::size_t SpawnedCapacity = 512;
    static constexpr std::size_t ToCollideCapacity = 512;
    static constexpr std::size_t CollidedCapacity = 384;
    static constexpr std::size_t ToTestCapacity = 256;
    static constexpr std::size_t ToExplodeCapacity = 32;
    static constexpr std::size_t TempCapacity = 128;
    static constexpr std::size_t ToUpdateCapacity = 64;
    static constexpr std::size_t ToColorCapacity = 512;
    static constexpr std::size_t ToHighlightCapacity = 32;
    static constexpr std::size_t CollectibleCapacity = 256;
    static constexpr int StrikeScore = 50;
    static constexpr float CounterFadeDuration = 0.5f;  // s

    using Platform = std::shared_ptr<LevelDefinition>;

    PhysicsSpawner(PhysicsSpawnerReferences references, PhysicsSpawnerSettings settings = {});
    ~PhysicsSpawner() override;
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    // The level-flow services. Called by the container (or a test) before the first frame.
    void Init(std::shared_ptr<ILevelCompleteWrapper> levelCompleteWrapper,
              std::shared_ptr<ILevelFailedWrapper> levelFailedWrapper,
              std::shared_ptr<ILevelProgressStream> levelProgressStream,
              std::shared_ptr<Common::User::IUserLoggedStream> userLoggedStream,
              std::shared_ptr<IEndGameFlowEndedStream> endGameFlowEndedStream,
              std::shared_ptr<IArcadeScoreStream> arcadeScoreStream,
              std::shared_ptr<IBonusThemeTrigger> themeStream,
              Di::OptionalId<"StrikeAnimation", IPlayableAnimation> strikeAnimation,
              Di::OptionalId<"BonusAnimation", IPlayableAnimation> bonusAnimation,
              Di::Optional<ICrashReporter> crashReporter);

    // Starts a level at its first platform; absent entries are skipped.
    void LoadLevels(int levelIndex, std::span<const Platform> levels, int nbBallsPerLevel);
    // The ball was launched: the shot starts.
    void UseBall() override;
    // The ball entered a collectible's trigger.
    void Collect(Engine::GameObject& item) override;
    // Colour and highlight feedback on what the ball began touching.
    void ColorTouchedByPlayer(Engine::GameObject& go) override;

    // Contact book-keeping, reached through the handlers registered on the level objects.
    void Collision(const CollisionData& c);
    void CollisionStay(const CollisionData& c);
    void Leave(ObjectCollision& source);
    void OnExplode(const ColliderData& c);

    // Steps since the current ball was launched.
    int SimulationStep() const { return _simulationStep; }
    int NbBalls() const { return _nbBalls; }
    void SetNbBalls(int balls);
    int NbBallsPerLevel() const { return _nbBallsPerLevel; }
    int LevelIndex() const { return _levelIndex; }
    int CurrentPlatformIndex() const { return _currentPlatformIdx; }
    const LevelDefinition* CurrentLevel() const { return _currentLevel; }
    std::size_t PlatformCount() const { return _platformsList.size(); }
    bool HasNext() const;
    bool Simulating() const { return _simulating; }
    bool Launched() const { return _launched; }
    bool Won() const { return _won; }
    bool FirstBallForPlatform() const { return _firstBallForPlatform; }
    int NbObjectToCollide() const { return _nbObjectToCollide; }

    // The books, for diagnostics and tests.
    bool IsSpawned(const Engine::GameObject& object) const { return _spawned.Contains(&object); }
    bool IsToCollide(const Engine::GameObject& object) const { return _toCollide.Contains(&object); }
    const DestroyInfo* FindCollided(const Engine::GameObject& object) const;
    std::size_t SpawnedCount() const { return _spawned.Size(); }
    std::size_t ToCollideCount() const { return _toCollide.Size(); }
    std::size_t CollidedCount() const { return _collided.Size(); }
    std::size_t CollectibleCount() const { return _collectible.size(); }
    std::size_t MovingPartCount() const { return _toUpdate.size(); }
    // Every spawned object in spawn order (removals move the last one into the gap).
    void SpawnedObjects(std::vector<Engine::GameObject*>& out) const;

    // Told of the shot's hits for the presentation (null: nobody).
    void SetImpactListener(IImpactListener* listener) { _impacts = listener; }

    // One fixed step, as the frame update runs it (exposed for tools and benchmarks).
    void Simulate(float fixedTime);

protected:
    void Start() override;
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }
    void OnDestroy() override;

private:
    struct Pending {
        DestroyInfo info;
        std::uint64_t touchedInStep = 0;  // value of _stepsRun when touched
        bool burst = false;               // this removal's burst was shown
    };

    void SpawnPlatform(int index);
    void SpawnLevel(const LevelDefinition& platform);
    void FrameCamera(const LevelDefinition& platform);
    void InstantiateLevel(bool usePool);
    Engine::GameObject* InitObject(const ObjectReference& entry, bool usePool);
    void CreateFloors();
    void CheckForEnd();
    void CollisionSolverIteration();
    void ExplosionSolverIteration();
    void DestroyCollided(bool all);
    void NextBall();
    void LoadNext();
    void Complete();
    void Clear(bool usePool);
    void ReleaseObject(Engine::GameObject& object);

    void ResolveCollision(Engine::GameObject& go, ObjectCollision& oc);
    void ColorObject(const Engine::GameObject& go);
    void CollidedObject(Engine::GameObject& go, int score, bool immediate);
    void RegisterUntouched(ObjectCollision& oc);
    void RegisterTouched(ObjectCollision& oc);
    void FadeCounter(float alpha);
    void Emit(Engine::ParticleEmitter* emitter, int count, const glm::vec3& position);

    PhysicsSpawnerReferences _refs;
    PhysicsSpawnerSettings _settings;

    std::shared_ptr<ILevelCompleteWrapper> _levelCompleteWrapper;
    std::shared_ptr<ILevelFailedWrapper> _levelFailedWrapper;
    std::shared_ptr<ILevelProgressStream> _levelProgressStream;
    std::shared_ptr<Common::User::IUserLoggedStream> _userLoggedStream;
    std::shared_ptr<IEndGameFlowEndedStream> _endGameFlowEndedStream;
    std::shared_ptr<IArcadeScoreStream> _arcadeScoreStream;
    std::shared_ptr<IBonusThemeTrigger> _themeStream;
    std::shared_ptr<IPlayableAnimation> _strikeAnimation;
    std::shared_ptr<IPlayableAnimation> _bonusAnimation;
    std::shared_ptr<ICrashReporter> _crashReporter;
    IImpactListener* _impacts = nullptr;

    int _levelIndex = 0;
    const LevelDefinition* _currentLevel = nullptr;
    std::vector<Platform> _platformsList;
    int _currentPlatformIdx = 0;
    // Spawned object → whether it came from the pool (else it is destroyed on clear).
    ObjectMap<bool> _spawned{SpawnedCapacity};
    ObjectMap<ObjectCollision*> _toCollide{ToCollideCapacity};
    ObjectMap<Pending> _collided{CollidedCapacity};
    std::vector<std::pair<Engine::GameObject*, Engine::GameObject*>> _toTest;
    std::vector<Engine::GameObject*> _toExplode;
    std::vector<Engine::GameObject*> _temp;
    std::vector<MovingPart*> _toUpdate;
    ObjectMap<ColorPropagation*> _toColor{ToColorCapacity};
    ObjectMap<TouchedColor*> _toHighlight{ToHighlightCapacity};
    std::vector<Engine::GameObject*> _collectible;
    int _playerLayer = -1;
    int _objectLayer = -1;
    int _itemTriggerLayer = -1;
    int _nbBalls = 0;
    int _nbBallsPerLevel = 0;
    int _levelScore = 0;  // points sent to the arcade score since the level was loaded
    bool _launched = false;
    bool _simulating = false;
    bool _won = false;
    bool _firstBallForPlatform = false;
    float _timer = 0.0f;  // s of frame time not yet consumed by steps
    int _simulationStep = 0;
    int _nbObjectToCollide = 0;
    std::uint64_t _stepsRun = 0;          // every step, aiming included
    std::uint64_t _platformsSpawned = 0;  // a camera bump's callback belongs to the platform it ended
    Rx::Subject<Rx::Unit> _collect;
    Rx::CompositeDisposable _disposables;

    PlatformFloors _floors;
};
