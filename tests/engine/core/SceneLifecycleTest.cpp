/*
 * Pins down when a scene calls its components and when destroyed objects really leave it. A probe
 * component appends each callback to a shared event list, and the tests drive the scene by hand
 * and compare the list. A frame is Update, LateUpdate and then FlushDestroyed, where pending
 * destructions are carried out. Actions run from inside callbacks cover re-entrant changes. The
 * last tests check which per-frame calls a component receives and which change counters an
 * operation moves.
 */
#include "engine/core/Scene.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Component;
using Engine::ComponentT;
using Engine::GameObject;
using Engine::Scene;
using Engine::SceneKind;
using testing::ElementsAre;
using testing::IsEmpty;

// Records every lifecycle call as "<object>.<Callback>" and lets a test act from inside a callback.
class Probe : public ComponentT<Probe> {
public:
    explicit Probe(std::vector<std::string>* events) : _events(events) {}

    // Optional actions for a test to set. On an active object Awake and OnEnable run inside
    // AddComponent, before the caller has the probe, so onAwake and onEnable are useful only if
    // the probe is added while its object is inactive.
    std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onDestroy;

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void LateUpdate() override { Record("LateUpdate", nullptr); }
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::UpdateAndLateUpdate; }
    void OnDisable() override { Record("OnDisable", nullptr); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    // The event is written before the action runs, so a callback that throws is still listed, and
    // events caused by the action come after its own.
    void Record(const char* what, const std::function<void(Probe&)>& action) {
        _events->push_back(GameObject().Name() + "." + what);
        if (action)
            action(*this);
    }
    std::vector<std::string>* _events;
};

// A second component type without callbacks, for tests that need a neighbour which leaves no
// events.
class Other : public ComponentT<Other> {};

class SceneLifecycle : public testing::Test {
protected:
    // The flush comes last, so whatever is destroyed during either update pass is freed within the
    // same frame.
    void Frame() {
        scene.Update();
        scene.LateUpdate();
        scene.FlushDestroyed();
    }
    // Must outlive the scene, whose destructor still runs OnDisable and OnDestroy on the remaining
    // probes. Members are destroyed in reverse order, so it is declared first.
    std::vector<std::string> events;
    Scene scene;
};

TEST_F(SceneLifecycle, ComponentGoesThroughEveryCallbackInOrder) {
    GameObject& a = scene.CreateGameObject("a");
    Probe& probe = a.AddComponent<Probe>(&events);
    EXPECT_THAT(events, ElementsAre("a.Awake", "a.OnEnable"));
    EXPECT_TRUE(probe.IsActiveAndEnabled());

    events.clear();
    Frame();
    Frame();
    // Start appears once, ahead of the first Update, and is not repeated in the second frame.
    EXPECT_THAT(events, ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));

    events.clear();
    probe.SetEnabled(false);
    Frame();
    probe.SetEnabled(true);
    Frame();
    // The disabled frame adds nothing, and enabling again brings OnEnable but no second Start.
    EXPECT_THAT(events, ElementsAre("a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"));

    events.clear();
    Engine::Destroy(a);
    EXPECT_TRUE(a.IsDestroyed());
    EXPECT_TRUE(probe.IsDestroyed());
    EXPECT_THAT(events, IsEmpty());  // deferred to the end of the frame
    // The passes before the flush skip the destroyed probe, so only its two closing callbacks
    // appear.
    Frame();
    EXPECT_THAT(events, ElementsAre("a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_THAT(scene.RootObjects(), IsEmpty());
}

TEST_F(SceneLifecycle, InactiveObjectsAndDisabledComponentsWaitForActivation) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.Transform());
    parent.SetActive(false);
    // Deactivating the parent leaves the child's own flag alone; only its state in the hierarchy
    // changes.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    child.AddComponent<Probe>(&events);
    Probe& disabled = parent.AddComponent<Probe>(&events);
    // The probe has never been enabled, so disabling it produces no OnDisable.
    disabled.SetEnabled(false);
    Frame();
    EXPECT_THAT(events, IsEmpty());

    parent.SetActive(true);
    // A disabled component is awakened with its object but neither enabled nor started.
    EXPECT_THAT(events, ElementsAre("parent.Awake", "child.Awake", "child.OnEnable"));

    events.clear();
    Frame();
    parent.SetActive(false);
    parent.SetActive(true);
    // Switching the object off and on acts at once, without waiting for a frame, and repeats
    // neither Awake nor Start.
    EXPECT_THAT(events, ElementsAre("child.Start", "child.Update", "child.LateUpdate", "child.OnDisable",
                                    "child.OnEnable"));
    events.clear();
    disabled.SetEnabled(true);
    Frame();
    // The parent was awakened earlier and only now gets OnEnable and Start. The child updates
    // first although it is lower in the hierarchy: its probe was added and enabled before the
    // parent's.
    EXPECT_THAT(events, ElementsAre("parent.OnEnable", "parent.Start", "child.Update", "parent.Update",
                                    "child.LateUpdate", "parent.LateUpdate"));
}

TEST_F(SceneLifecycle, AllPendingStartsRunBeforeTheFirstUpdateOfAFrame) {
    scene.CreateGameObject("a").AddComponent<Probe>(&events);
    scene.CreateGameObject("b").AddComponent<Probe>(&events);
    events.clear();
    scene.Update();
    // Starts form a pass of their own: b is started before a gets its first Update, so an Update
    // can rely on the objects created before the frame having started.
    EXPECT_THAT(events, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update"));
}

TEST_F(SceneLifecycle, DestroyingDuringUpdateStopsUpdatesAtOnceAndFreesAtTheEnd) {
    // The killer comes first in the update order, so the victims would be updated after it runs.
    Probe& killer = scene.CreateGameObject("killer").AddComponent<Probe>(&events);
    GameObject& victim = scene.CreateGameObject("victim");
    victim.AddComponent<Probe>(&events);
    scene.CreateGameObject("victimChild", &victim.Transform()).AddComponent<Probe>(&events);
    killer.onUpdate = [&](Probe&) {
        Engine::Destroy(victim);
        Engine::Destroy(victim);  // twice is harmless
        EXPECT_TRUE(victim.IsDestroyed());
        // Lookup by name stops finding the object as soon as destruction is requested, though it
        // is still in memory.
        EXPECT_EQ(scene.Find("victim"), nullptr);
    };
    events.clear();
    Frame();
    // The victims do get Start, since that pass ends before the killer's Update, but no Update or
    // LateUpdate. Destroying the parent takes the child with it, and both are closed down in the
    // flush.
    EXPECT_THAT(events, ElementsAre("killer.Start", "victim.Start", "victimChild.Start", "killer.Update",
                                    "killer.LateUpdate", "victim.OnDisable", "victim.OnDestroy",
                                    "victimChild.OnDisable", "victimChild.OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 1u);
    // The action holds a reference to the victim, which has now been freed, so it must not run in
    // the next frame.
    killer.onUpdate = nullptr;
    events.clear();
    Frame();
    EXPECT_THAT(events, ElementsAre("killer.Update", "killer.LateUpdate"));
}

TEST_F(SceneLifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    Probe& spawner = scene.CreateGameObject("spawner").AddComponent<Probe>(&events);
    int spawned = 0;
    spawner.onUpdate = [&](Probe&) {
        // Only the first Update spawns; otherwise the second one would add more events.
        if (spawned++ == 0)
            scene.CreateGameObject("new").AddComponent<Probe>(&events);
    };
    scene.Update();
    scene.LateUpdate();
    scene.FlushDestroyed();
    scene.Update();
    // The new probe gets Awake and OnEnable at once, inside the spawner's Update, but no
    // LateUpdate in that frame. Its Start opens the next one, before the spawner's second Update.
    EXPECT_THAT(events, ElementsAre("spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.Update",
                                    "new.Awake", "new.OnEnable", "spawner.LateUpdate", "new.Start",
                                    "spawner.Update", "new.Update"));
}

TEST_F(SceneLifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    Testing::LogCapture log;
    Probe& thrower = scene.CreateGameObject("Thrower").AddComponent<Probe>(&events);
    thrower.onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    scene.CreateGameObject("after").AddComponent<Probe>(&events);
    events.clear();
    Frame();
    Frame();
    // The failing probe is neither disabled nor skipped: it still gets LateUpdate in the same
    // frame and Update in the next, which is why two errors are logged.
    EXPECT_THAT(events, ElementsAre("Thrower.Start", "after.Start", "Thrower.Update", "after.Update",
                                    "Thrower.LateUpdate", "after.LateUpdate", "Thrower.Update",
                                    "after.Update", "Thrower.LateUpdate", "after.LateUpdate"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "(anonymous namespace)::Probe.Update failed on \"Thrower\": boom"))
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

TEST_F(SceneLifecycle, DestroyingAComponentLeavesTheRestOfTheObject) {
    GameObject& a = scene.CreateGameObject("a");
    Probe& probe = a.AddComponent<Probe>(&events);
    Other& other = a.AddComponent<Other>();
    // The component can no longer be looked up from here on, but its callbacks and its removal
    // from the object wait for the flush.
    Engine::Destroy(probe);
    EXPECT_EQ(a.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(a.GetComponent<Other>(), &other);
    events.clear();
    Frame();
    EXPECT_THAT(events, ElementsAre("a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(a.ComponentCount(), 1u);
    EXPECT_FALSE(a.IsDestroyed());
}

TEST_F(SceneLifecycle, DestroyImmediateRunsCallbacksAndLeavesTheHierarchyNow) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.Transform());
    child.AddComponent<Probe>(&events);
    events.clear();
    Engine::DestroyImmediate(child);
    EXPECT_THAT(events, ElementsAre("child.OnDisable", "child.OnDestroy"));
    EXPECT_EQ(parent.Transform().ChildCount(), 0u);
    // A frame after the immediate destruction must add no events, which shows that the callbacks
    // are not run a second time by the flush.
    Frame();
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_THAT(events, ElementsAre("child.OnDisable", "child.OnDestroy"));
}

// Overlapping destroy requests in one frame: child then parent, a component then its object,
// an OnDestroy that destroys more, a DestroyImmediate of an already pending child.
TEST_F(SceneLifecycle, OverlappingDestroyRequestsAreFreedOnce) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.Transform());
    GameObject& grandChild = scene.CreateGameObject("grandChild", &child.Transform());
    GameObject& bystander = scene.CreateGameObject("bystander");
    GameObject& late = scene.CreateGameObject("late");
    Probe& c = child.AddComponent<Probe>(&events);
    late.AddComponent<Probe>(&events);
    bystander.AddComponent<Probe>(&events);
    // Runs in the middle of the flush. The object queued here must be freed by that same flush,
    // and the immediate destruction hits an object that is already pending.
    c.onDestroy = [&](Probe&) {
        Engine::Destroy(late);
        Engine::DestroyImmediate(grandChild);
    };
    Engine::Destroy(grandChild);
    // The probe is now reached three ways: by itself, through its object and through the parent.
    // It must still get its callbacks only once.
    Engine::Destroy(c);
    Engine::Destroy(child);
    Engine::Destroy(parent);
    events.clear();
    scene.FlushDestroyed();
    // The parent and the grandchild carry no probe, so they leave no events. Of five objects only
    // the bystander remains.
    EXPECT_THAT(events,
                ElementsAre("child.OnDisable", "child.OnDestroy", "late.OnDisable", "late.OnDestroy"));
    // Asserted, not just expected, because front() on an empty list below would be undefined
    // behaviour.
    ASSERT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.RootObjects().front(), &bystander);
}

TEST_F(SceneLifecycle, TemplatesSceneRunsNoCallbacks) {
    Scene templates("templates", SceneKind::Templates);
    GameObject& t = templates.CreateGameObject("t");
    t.AddComponent<Probe>(&events);
    templates.Update();
    templates.LateUpdate();
    t.SetActive(false);
    t.SetActive(true);
    // Destruction is as silent as the rest in this kind of scene, but it still removes the object,
    // as the count of 0 shows.
    Engine::Destroy(t);
    templates.FlushDestroyed();
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(templates.ObjectCount(), 0u);
}

TEST_F(SceneLifecycle, SceneDestructionDisablesAndDestroysEverything) {
    {
        Scene doomed("doomed");
        doomed.CreateGameObject("x").AddComponent<Probe>(&events);
        GameObject& off = doomed.CreateGameObject("off");
        off.AddComponent<Probe>(&events);
        off.SetActive(false);
        // Drops the setup events, among them the OnDisable that deactivating "off" has just
        // caused. That object is already disabled when the scene ends, so only its OnDestroy is
        // left.
        events.clear();
    }
    EXPECT_THAT(events, ElementsAre("x.OnDisable", "x.OnDestroy", "off.OnDestroy"));
}

TEST_F(SceneLifecycle, ReentrantDeactivationFromOnEnableSettlesConsistently) {
    GameObject& a = scene.CreateGameObject("a");
    a.SetActive(false);
    // Added while the object is inactive, so that the onEnable action can be set before the first
    // OnEnable.
    Probe& first = a.AddComponent<Probe>(&events);
    Probe& second = a.AddComponent<Probe>(&events);
    first.onEnable = [&](Probe&) { a.SetActive(false); };
    a.SetActive(true);
    // Both probes log under the same name, so single entries mean that only the first was touched.
    // It is awakened and enabled, its action switches the object off, and the second is then
    // passed over, even for Awake.
    EXPECT_THAT(events, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    EXPECT_FALSE(first.IsActiveAndEnabled());
    EXPECT_FALSE(second.IsActiveAndEnabled());
}

TEST_F(SceneLifecycle, FlushDuringUpdateIsRefused) {
    Testing::LogCapture log;
    GameObject& a = scene.CreateGameObject("a");
    Probe& p = a.AddComponent<Probe>(&events);
    p.onUpdate = [&](Probe&) {
        Engine::Destroy(a);
        // The probe being destroyed is the one whose Update is running, so freeing it here would
        // pull the object out from under its own call. The flush only warns and leaves the count
        // at 1.
        scene.FlushDestroyed();
        EXPECT_EQ(scene.ObjectCount(), 1u);
    };
    scene.Update();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    // The refused flush keeps the request pending, so this one carries it out.
    scene.FlushDestroyed();
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// ---- Which per-frame calls a component takes ----

// Counts its calls; `Calls` is what it declares it takes, and its overrides chain to the (empty)
// base ones, which must not turn them off.
template <Engine::FrameCalls Calls>
class Counting : public ComponentT<Counting<Calls>> {
public:
    int starts = 0;
    int updates = 0;
    int lateUpdates = 0;

protected:
    void Start() override { ++starts; }
    void Update() override {
        Component::Update();
        ++updates;
    }
    void LateUpdate() override {
        Component::LateUpdate();
        ++lateUpdates;
    }
    Engine::FrameCalls WantedFrameCalls() const override { return Calls; }
};

template <typename T>
class FrameCallsTest : public testing::Test {};

// Each case pairs a component type with the counts expected of it, so the typed test needs no
// branches.
struct NoneWanted {
    using Type = Counting<Engine::FrameCalls::None>;
    static constexpr int updates = 0, lateUpdates = 0;
};
struct UpdateWanted {
    using Type = Counting<Engine::FrameCalls::Update>;
    // One call in each of the three frames the test runs; changing its loop count means changing
    // these numbers.
    static constexpr int updates = 3, lateUpdates = 0;
};
struct LateUpdateWanted {
    using Type = Counting<Engine::FrameCalls::LateUpdate>;
    static constexpr int updates = 0, lateUpdates = 3;
};
struct BothWanted {
    using Type = Counting<Engine::FrameCalls::UpdateAndLateUpdate>;
    static constexpr int updates = 3, lateUpdates = 3;
};
using AllFrameCalls = testing::Types<NoneWanted, UpdateWanted, LateUpdateWanted, BothWanted>;
TYPED_TEST_SUITE(FrameCallsTest, AllFrameCalls);

// Every frame the calls it declares, only those, even when its overrides call the base ones; Start
// runs once whatever it declares.
TYPED_TEST(FrameCallsTest, AComponentGetsTheCallsItDeclaresEveryFrame) {
    Scene scene;
    auto& counting = scene.CreateGameObject("a").AddComponent<typename TypeParam::Type>();
    for (int i = 0; i < 3; ++i) {
        scene.Update();
        scene.LateUpdate();
        scene.FlushDestroyed();
    }
    EXPECT_EQ(counting.starts, 1);
    EXPECT_EQ(counting.updates, TypeParam::updates);
    EXPECT_EQ(counting.lateUpdates, TypeParam::lateUpdates);
}

// ---- Change counters are the scene's own ----

TEST(SceneGenerations, ChangesInOneSceneLeaveAnotherSceneCountersAsTheyWere) {
    struct Case {
        const char* what;
        std::function<void(Scene&, GameObject&)> change;
        bool destroyed, components, layers;  // which of the scene's counters move
    };
    // Destroying only marks, so it moves the destroy counter and not the component list counter.
    // The list changes when the flush takes the component out, which is why that case moves both.
    // Cloning counts as adding, because the copy brings its own component.
    const std::vector<Case> cases = {
        {"add a component", [](Scene&, GameObject& o) { o.AddComponent<Other>(); }, false, true, false},
        {"destroy a component", [](Scene& s, GameObject& o) { s.Destroy(*o.GetComponent<Other>()); }, true,
         false, false},
        {"destroy an object", [](Scene& s, GameObject& o) { s.Destroy(o); }, true, false, false},
        {"change a layer", [](Scene&, GameObject& o) { o.SetLayer(5); }, false, false, true},
        {"free what was destroyed",
         [](Scene& s, GameObject& o) {
             s.Destroy(*o.GetComponent<Other>());
             s.FlushDestroyed();
         },
         true, true, false},
        {"clone an object", [](Scene& s, GameObject& o) { s.Instantiate(o); }, false, true, false},
    };
    for (const Case& c : cases) {
        // Fresh scenes for each case, since a change leaves its scene altered.
        Scene changed("Changed");
        Scene other("Other");
        GameObject& object = changed.CreateGameObject("o");
        // Some of the changes dereference the component they look up, so the object must have one.
        object.AddComponent<Other>();
        other.CreateGameObject("p").AddComponent<Other>();
        // The order here must match the indexes 0, 1 and 2 used in the checks below.
        const auto counters = [](const Scene& s) {
            return std::vector<std::uint64_t>{s.DestroyGeneration(), s.ComponentListGeneration(),
                                              s.LayerGeneration()};
        };
        const std::vector<std::uint64_t> before = counters(changed);
        const std::vector<std::uint64_t> otherBefore = counters(other);
        c.change(changed, object);
        const std::vector<std::uint64_t> after = counters(changed);
        // Only whether a counter moved is compared, not by how much, so a change may raise it more
        // than once.
        EXPECT_EQ(after[0] != before[0], c.destroyed) << c.what;
        EXPECT_EQ(after[1] != before[1], c.components) << c.what;
        EXPECT_EQ(after[2] != before[2], c.layers) << c.what;
        EXPECT_EQ(counters(other), otherBefore) << c.what;
    }
}

}  // namespace
