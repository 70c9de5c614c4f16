/*
 * Builds a complete scene around a PhysicsSpawner and lets a test drive it by hand. RuntimeSession
 * makes the scene, registers the templates, passes its recording doubles to the spawner and logs
 * in a user; a test then calls Load, Shoot and Frame in that order and reads the outcome from the
 * doubles. Time moves only through Frame, which sets the process-wide Engine::Time before it
 * updates the scene. One RecordingFlow fills six service roles, so calls made through different
 * interfaces can be compared by position and step. RuntimeFixture offers the same session as a
 * gtest base class.
 */
#pragma once

// A headless game scene with real physics, recording doubles of the level-flow services, object
// templates built in code and small hand-made platforms, for the runtime, object and ball tests.

#include "engine/core/LayerRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/Common/User/UserLoggedStream.h"
#include "game/Flow/Interfaces/IArcadeScoreStream.h"
#include "game/Flow/Interfaces/IBonusThemeTrigger.h"
#include "game/Flow/Interfaces/IEndGameFlowEndedStream.h"
#include "game/Flow/Interfaces/ILevelCompleteWrapper.h"
#include "game/Flow/Interfaces/ILevelFailedWrapper.h"
#include "game/Flow/Interfaces/ILevelProgressStream.h"
#include "game/Launcher/EventLauncherController.h"
#include "game/Launcher/LaunchData.h"
#include "game/Level/ColorPropagationConfig.h"
#include "game/Level/LevelDefinition.h"
#include "game/Level/PhysicConfig.h"
#include "game/Objects/ColorPropagation.h"
#include "game/Objects/MovingPart.h"
#include "game/Objects/ObjectCollision.h"
#include "game/Objects/TouchedColor.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/ICrashReporter.h"
#include "game/Runtime/IPlayableAnimation.h"
#include "game/Runtime/PhysicsSpawner.h"
#include "game/Runtime/SceneBootstrap.h"
#include "rx/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace RuntimeTesting {

// Every call the runtime makes into the level flow, in order, with the runtime's step counter.
struct FlowCall {
    std::string what;  // "Start", "Progress", "Score", "ScoreTmp", "ValidateTmp", "Complete", "Failed", ...
    // The argument of the call as a float, so integer scores stay exact up to 16777216; calls
    // without an argument store 0.
    float value = 0.0f;
    // Stays 0 for a recorder that was never given a spawner, so 0 alone does not prove that the
    // call came before the first step.
    int step = 0;
};

// A single class implements all six interfaces so that one vector keeps the order across them: a
// test can check that the last Progress came before Complete, which separate recorders could not
// show.
class RecordingFlow final : public ILevelProgressStream,
                            public IArcadeScoreStream,
                            public ILevelCompleteWrapper,
                            public ILevelFailedWrapper,
                            public IBonusThemeTrigger,
                            public ICrashReporter {
public:
    void Start(int current) override { Record("Start", static_cast<float>(current)); }
    void Progress(float percent) override { Record("Progress", percent); }
    void Score(int value) override { Record("Score", static_cast<float>(value)); }
    void ScoreTmp(int value) override { Record("ScoreTmp", static_cast<float>(value)); }
    // Counted but not recorded: it adds nothing to calls, so Count("ValidateTmp") stays 0 and
    // tests must read validations instead.
    void ValidateTmp() override { ++validations; }
    void Complete(std::int32_t levelScore) override { Record("Complete", static_cast<float>(levelScore)); }
    void Failed() override { Record("Failed", 0.0f); }
    void BonusTheme() override { Record("BonusTheme", 0.0f); }
    void SetCustomKey(std::string_view key, std::string_view value) override {
        // The views are copied into strings because the caller's text need not outlive the call.
        // Keys go to their own list, so their order relative to the flow calls is not kept.
        crashKeys.emplace_back(std::string(key), std::string(value));
    }

    // Nothing subscribes to the doubles.
    Rx::Disposable Subscribe(Rx::ObserverPtr<LevelProgressData>) override { return {}; }
    Rx::Disposable Subscribe(Rx::ObserverPtr<ScoreData>) override { return {}; }
    using ILevelProgressStream::Subscribe;

    // Returns copies in recorded order, so a result taken before further frames does not change
    // while they run. An unknown name gives an empty vector.
    std::vector<FlowCall> Calls(const std::string& what) const {
        std::vector<FlowCall> out;
        for (const FlowCall& call : calls)
            if (call.what == what)
                out.push_back(call);
        return out;
    }
    int Count(const std::string& what) const { return static_cast<int>(Calls(what).size()); }
    // Sums every ScoreTmp since the recorder was made, across level loads, as nothing clears
    // calls. Entries of 10 and 25 give 35.
    int TotalScoreTmp() const {
        int total = 0;
        for (const FlowCall& call : Calls("ScoreTmp"))
            total += static_cast<int>(call.value);
        return total;
    }
    // Gives -1 when no progress was reported, which keeps that case apart from a reported 0.
    float LastProgress() const {
        auto progress = Calls("Progress");
        return progress.empty() ? -1.0f : progress.back().value;
    }

    // Not owned. RuntimeSession points it at its own spawner; a recorder made by a test keeps null
    // and still records, with step 0.
    const PhysicsSpawner* spawner = nullptr;
    std::vector<FlowCall> calls;
    std::vector<std::pair<std::string, std::string>> crashKeys;
    int validations = 0;

private:
    // The step is read at the moment of the call, so several calls made within one physics step
    // share a number and only their place in the vector orders them.
    void Record(const char* what, float value) {
        calls.push_back({what, value, spawner != nullptr ? spawner->SimulationStep() : 0});
    }
};

class RecordingAnimation final : public IPlayableAnimation {
public:
    void Play(bool rewind) override {
        ++plays;
        lastRewind = rewind;
    }
    int plays = 0;
    // Holds the argument of the latest Play. Check plays first, since false is also the value
    // before any call.
    bool lastRewind = false;
};

// Lets a test decide when the end-of-game flow finishes: Emit passes the result straight to the
// observers subscribed at that moment.
class EndGameFlowSubject final : public IEndGameFlowEndedStream {
public:
    using IEndGameFlowEndedStream::Subscribe;
    Rx::Disposable Subscribe(Rx::ObserverPtr<EndGameFlowEndedResult> observer) override {
        return _subject.Subscribe(std::move(observer));
    }
    void Emit(EndGameFlowEndedResult result) { _subject.OnNext(result); }

private:
    Rx::Subject<EndGameFlowEndedResult> _subject;
};

inline PhysicConfigSettings TestPhysicSettings() {
    PhysicConfigSettings s;
    // Equal to the default length of RuntimeSession::Frame, which is what ties one frame to one
    // step; change both together.
    s.fixedTime = 0.02f;
    s.fixedPrecision = 1.0f;
    s.minForce = 1.0f;
    s.maxForce = 20.0f;
    // Shoot divides by this to turn a wanted impulse into a drag, so 1 unit of impulse takes 20
    // pixels.
    s.dragScale = 0.05f;
    s.maxVelocity = 40.0f;
    s.ballSize = 1.0f;
    s.explosionForce = 300.0f;
    s.explosionLifetime = 10;
    s.explosionCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.5f);
    // Counted in steps. TouchStep subtracts it from the removal step to find when the touch
    // happened.
    s.touchedLifeTime = 30;
    s.touchedEffectPrecede = 5;
    s.playerDragOvertime = Engine::AnimationCurve::Linear(0.0f, 0.1f, 10.0f, 2.0f);
    s.playerDragOvertimeScale = 0.02f;
    s.maxSimulationDuration = 400;
    s.playerSolverIteration = 10;
    return s;
}

inline ColorPropagationSettings TestColorSettings() {
    ColorPropagationSettings s;
    s.timing = 0.2f;
    s.playerPropagation = 0.3f;
    s.objectPropagation = 0.1f;
    s.minTouchedValue = 0.5f;
    s.highlightTiming = {0.5f, 0.25f};
    return s;
}

// A platform on a 20 × 20 square floor with a play area of the same size, 10 high. The ball starts
// at (0, 0, -6) and flies along +z when shot straight.
inline std::shared_ptr<LevelDefinition> SquarePlatform(std::string name = "square") {
    auto level = std::make_shared<LevelDefinition>();
    level->name = std::move(name);
    level->spawnPosition = {0.0f, 0.0f, -6.0f};
    level->cameraCenter = {1.0f, 0.0f, 2.0f};
    level->physicAreaSize = {20.0f, 10.0f, 20.0f};
    // Four corners, clockwise when seen from above with +z up the page; the first is not repeated
    // to close the outline.
    level->levelPath = {
        {-10.0f, 0.0f, -10.0f}, {-10.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 10.0f}, {10.0f, 0.0f, -10.0f}};
    return level;
}

// Only fills in an entry; the caller still has to add it to a level. The template name must be
// registered before that level is loaded. The default rotation is the identity, written in glm's
// w, x, y, z order.
inline ObjectReference Place(const std::string& templateName, const glm::vec3& position,
                             const glm::vec3& scale = glm::vec3(1.0f),
                             const glm::quat& rotation = {1, 0, 0, 0}) {
    ObjectReference entry;
    entry.templateName = templateName;
    entry.position = position;
    entry.rotation = rotation;
    entry.scale = scale;
    return entry;
}

// One game scene with its doubles; a test may hold several (determinism runs).
class RuntimeSession {
public:
    // Leaves the runtime ready for Load. A test that injects services of its own passes false for
    // runFirstFrame, injects, and then calls Frame itself, so that the first frame already runs
    // with them.
    explicit RuntimeSession(const GameSceneSettings& settings = {}, bool runFirstFrame = true)
        : physicConfig(TestPhysicSettings()), colorConfig(TestColorSettings()) {
        // The templates are made in code, below.
        BootstrappedScene scene = SceneBootstrap::Build(physicConfig, colorConfig, settings, nullptr);
        game = std::move(scene.game);
        launcher = scene.launcher;
        // The clock is static, so without this a session would start from the time left by an
        // earlier one while its own _now starts at 0.
        Engine::Time::Reset();
        BuildTemplates();
        // Set before Init so that a call made during Init would already carry the spawner's step.
        flow->spawner = &Spawner();
        // The same flow object goes in five times as a flow service and once more as the optional
        // crash reporter.
        Spawner().Init(flow, flow, flow, users, endGameFlow, flow, flow,
                       Di::OptionalId<"StrikeAnimation", IPlayableAnimation>(strike),
                       Di::OptionalId<"BonusAnimation", IPlayableAnimation>(bonus),
                       Di::Optional<ICrashReporter>(flow));
        user = std::make_shared<Common::User::User>(TestUserData());
        users->Log(user);
        // The runtime's first frame runs before any level is loaded, as in the game.
        if (runFirstFrame)
            Frame();
    }
    // Runs before the members are destroyed, so the scene is still alive here. The reset reaches
    // the whole process, including other sessions a test still holds.
    virtual ~RuntimeSession() { Engine::Time::Reset(); }
    RuntimeSession(const RuntimeSession&) = delete;
    RuntimeSession& operator=(const RuntimeSession&) = delete;

    static Common::User::UserData TestUserData() {
        Common::User::UserData data;
        data.guid = "runtime-test";
        data.version = Common::User::UserData::CurrentVersion;
        data.credits = 10;
        return data;
    }

    PhysicsSpawner& Spawner() { return game->Spawner(); }
    PlayerBehaviour& Ball() { return game->Player(); }
    Engine::Scene& Scene() { return game->Scene(); }

    // One frame of exactly one physics step.
    void Frame(double seconds = 0.02) {
        _now += seconds;
        Engine::Time::BeginFrame(seconds, _now);
        Scene().Update();
        Scene().LateUpdate();
        // Comes last so that objects destroyed during the updates are removed once both passes are
        // over. Do not keep pointers from Spawned across frames in which their objects may be
        // destroyed.
        Scene().FlushDestroyed();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Frames until `done` holds, at most `limit`; the number of frames run.
    template <typename Done>
    int FramesUntil(Done done, int limit = 2000) {
        // The condition is tested before each frame, so one that already holds returns 0 and runs
        // nothing. A result equal to limit may be a timeout or a success on the last frame; check
        // the condition again to tell them apart.
        int frames = 0;
        while (!done() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    void Load(std::vector<std::shared_ptr<LevelDefinition>> platforms, int balls = 3, int levelIndex = 0) {
        // The session keeps the definitions alive after the call. A second Load replaces the
        // former list before the spawner is given the new one.
        _levels = std::move(platforms);
        Spawner().LoadLevels(levelIndex, _levels, balls);
    }

    // A whole drag: press, one drag record, release. `impulse` is the launch vector wanted on the
    // ground plane (x, z).
    void Shoot(const glm::vec2& impulse) {
        const glm::vec2 start(400.0f, 300.0f);
        // The drag runs opposite to the shot. For an impulse of (0, 5) and a drag scale of 0.05
        // the offset is (0, 100), so the finger goes from (400, 300) to (400, 200) and the ball
        // flies along +z.
        const glm::vec2 current = start - impulse / physicConfig.DragScale();
        // The last two flags tell the phases apart: false, true is the press, false, false the
        // drag and true, false the release. All three reach the ball directly, without the
        // launcher and with no frame between them, so the caller must run Frame to see the ball
        // move.
        Ball().SetLaunchData(LaunchData(start, start, start, nullptr, false, true));
        Ball().SetLaunchData(LaunchData(start, start, current, nullptr, false, false));
        Ball().SetLaunchData(LaunchData(start, start, current, nullptr, true, false));
    }

    // Spawned objects built from the template `name`, in spawn order.
    std::vector<Engine::GameObject*> Spawned(const std::string& name) {
        std::vector<Engine::GameObject*> all;
        Spawner().SpawnedObjects(all);
        std::vector<Engine::GameObject*> out;
        for (Engine::GameObject* object : all)
            if (object->Name().rfind(name, 0) == 0)
                out.push_back(object);
        return out;
    }

    int Layer(const char* name) const { return Engine::LayerRegistry::Shared().NameToLayer(name); }

    // The object must carry an ObjectCollision, as the pointer is dereferenced unchecked. Coin,
    // Pillar, Ramp and Mover have none.
    static ObjectCollision& Oc(Engine::GameObject* object) {
        return *object->GetComponent<ObjectCollision>();
    }
    // A contact record naming `other`, as the physics hands it to a listener.
    static Engine::Collision Naming(Engine::GameObject& other) {
        // Only the other object is filled in; every remaining field keeps its default, so this
        // suits listeners that look at who was touched, not where or how hard.
        Engine::Collision contact;
        contact.gameObject = &other;
        return contact;
    }
    // What the object hears when a contact with `other` begins.
    void Begin(Engine::GameObject* object, Engine::GameObject& other) {
        // Calls the listener directly, with no physics step and on one side only: `other` hears
        // nothing.
        Oc(object).OnCollisionEnter(Naming(other));
    }
    void BallTouches(Engine::GameObject* object) { Begin(object, Ball().GameObject()); }
    // The step at which a touched object was touched, -1 when it is not waiting for removal.
    int TouchStep(Engine::GameObject* object) {
        const DestroyInfo* info = Spawner().FindCollided(*object);
        // With a lifetime of 30, an object due for removal at step 42 was touched at step 12.
        return info != nullptr ? info->DestroyStep() - physicConfig.TouchedLifeTime() : -1;
    }

    // A level object: a body with the given collider, an ObjectCollision and a colour component.
    template <typename ColliderT, typename... Args>
    Engine::GameObject& LevelObjectTemplate(const std::string& name, ObjectCollision::Type type,
                                            bool canBeIgnore, bool sleeping, Args&&... colliderArgs) {
        Engine::GameObject& object = game->CreateTemplate(name);
        object.SetLayer(Layer(GameScene::ObjectLayer));
        object.AddComponent<ColliderT>(std::forward<Args>(colliderArgs)...);
        object.AddComponent<Engine::Rigidbody>();
        object.AddComponent<Engine::MeshRenderer>(name);
        object.AddComponent<ObjectCollision>(type, canBeIgnore, sleeping);
        // Holds a pointer to the session's colour settings, not a copy, so the session must
        // outlive the objects built from the template.
        object.AddComponent<ColorPropagation>(&colorConfig);
        return object;
    }

    // The two flags after the type are canBeIgnore and sleeping: Decoration sets only the first,
    // Sleeper only the second. Barrel and Mine differ from the rest by their explosion type.
    void BuildTemplates() {
        const glm::vec3 unit(1.0f);
        LevelObjectTemplate<Engine::BoxCollider>("Box", ObjectCollision::Type::Default, false, false, unit);
        LevelObjectTemplate<Engine::BoxCollider>("Plank", ObjectCollision::Type::Default, false, false,
                                                 glm::vec3(3.0f, 0.3f, 1.0f));
        LevelObjectTemplate<Engine::CylinderCollider>("Barrel", ObjectCollision::Type::Explosion, false,
                                                      false, 0.5f, 1.0f);
        LevelObjectTemplate<Engine::BoxCollider>("Mine", ObjectCollision::Type::PlayerOnlyExplosion, false,
                                                 false, unit);
        LevelObjectTemplate<Engine::BoxCollider>("Sleeper", ObjectCollision::Type::Default, false, true,
                                                 unit);
        LevelObjectTemplate<Engine::BoxCollider>("Decoration", ObjectCollision::Type::Default, true, false,
                                                 unit);

        Engine::GameObject& coin = game->CreateTemplate("Coin");
        coin.SetLayer(Layer(GameScene::ItemTriggerLayer));
        // A trigger reports overlaps without pushing back, so the ball passes through the coin.
        coin.AddComponent<Engine::SphereCollider>(0.4f).SetTrigger(true);

        Engine::GameObject& pillar = game->CreateTemplate("Pillar");  // a static piece that flashes
        pillar.AddComponent<Engine::BoxCollider>(unit);
        pillar.AddComponent<Engine::MeshRenderer>("pillar");
        pillar.AddComponent<TouchedColor>(&colorConfig, 0.0f);

        Engine::GameObject& ramp = game->CreateTemplate("Ramp");  // slippery static slope
        // The box itself lies flat; the slope comes from the rotation given to Place.
        ramp.AddComponent<Engine::BoxCollider>(glm::vec3(6.0f, 0.2f, 4.0f)).SetMaterial({0.0f, 0.0f});

        Engine::GameObject& ice = game->CreateTemplate("IceBox");  // an object that slides
        ice.SetLayer(Layer(GameScene::ObjectLayer));
        ice.AddComponent<Engine::BoxCollider>(unit).SetMaterial({0.0f, 0.0f});
        ice.AddComponent<Engine::Rigidbody>();
        // Uses the default constructor arguments, and the template has no renderer or colour
        // component, unlike those from LevelObjectTemplate.
        ice.AddComponent<ObjectCollision>();

        Engine::GameObject& mover = game->CreateTemplate("Mover");  // a kinematic obstacle
        Engine::RigidbodySettings kinematic;
        // Forces and contacts do not move a kinematic body, so the ball cannot push this obstacle
        // aside.
        kinematic.isKinematic = true;
        mover.AddComponent<Engine::Rigidbody>(kinematic);
        mover.AddComponent<Engine::BoxCollider>(glm::vec3(1.0f, 1.0f, 4.0f));
        mover.AddComponent<MovingPart>();
    }

    PhysicConfig physicConfig;
    ColorPropagationConfig colorConfig;
    // Declared after both configs and therefore destroyed before them, which the colour components
    // need because they point into colorConfig.
    std::unique_ptr<GameScene> game;
    EventLauncherController* launcher = nullptr;  // the finger's way in, as in the game
    std::shared_ptr<RecordingFlow> flow = std::make_shared<RecordingFlow>();
    std::shared_ptr<RecordingAnimation> strike = std::make_shared<RecordingAnimation>();
    std::shared_ptr<RecordingAnimation> bonus = std::make_shared<RecordingAnimation>();
    std::shared_ptr<EndGameFlowSubject> endGameFlow = std::make_shared<EndGameFlowSubject>();
    std::shared_ptr<Common::User::UserLoggedStream> users =
        std::make_shared<Common::User::UserLoggedStream>();
    std::shared_ptr<Common::User::User> user;

private:
    // Each session keeps its own total and hands it to the shared clock every frame, so sessions
    // stepped in turn do not add to each other's time.
    double _now = 0.0;
    std::vector<std::shared_ptr<LevelDefinition>> _levels;
};

// gtest constructs a new fixture object for each test, so every test gets its own scene, recorders
// and user. Both constructors leave runFirstFrame at true.
class RuntimeFixture : public testing::Test, public RuntimeSession {
protected:
    RuntimeFixture() = default;
    explicit RuntimeFixture(const GameSceneSettings& settings) : RuntimeSession(settings) {}
};

}  // namespace RuntimeTesting
