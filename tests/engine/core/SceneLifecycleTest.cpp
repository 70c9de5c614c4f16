/*
 * Checks the order in which a scene calls its components back, from waking through updates to
 * destruction. A probe component records each call under its object's name and can run a test's
 * action inside the callback, which is how destroying, spawning, throwing and deactivating in
 * mid-frame are tried. A frame is an update, a late update and then a flush that frees what was
 * destroyed. The tests clear the event list before the part they check, so an expected list covers
 * only what happened since.
 */
#include "engine/core/Scene.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

    // Empty unless a test sets them. They are assigned after AddComponent returns, so on an active
    // object onAwake and onEnable would come too late for the first calls.
    std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onDestroy;

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void LateUpdate() override { Record("LateUpdate", nullptr); }
    void OnDisable() override { Record("OnDisable", nullptr); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    // The event is recorded before the action runs, so events caused by the action follow it in
    // the list, and a call whose action throws is still recorded.
    void Record(const char* what, const std::function<void(Probe&)>& action) {
        _events->push_back(GameObject().Name() + "." + what);
        if (action)
            action(*this);
    }
    std::vector<std::string>* _events;
};

class Other : public ComponentT<Other> {};

class SceneLifecycle : public testing::Test {
protected:
    // The flush comes last, so objects destroyed during either update stay in memory until both
    // are done.
    void Frame() {
        scene.Update();
        scene.LateUpdate();
        scene.FlushDestroyed();
    }
    // Declared before the scene so that it is destroyed after it: the scene's end still runs
    // callbacks that write here.
    std::vector<std::string> events;
    Scene scene;
};

TEST_F(SceneLifecycle, ComponentGoesThroughEveryCallbackInOrder) {
    GameObject& a = scene.CreateGameObject("a");
    Probe& probe = a.AddComponent<Probe>(&events);
    // On an active object both calls have already been made when AddComponent returns; Start waits
    // for the next update.
    EXPECT_THAT(events, ElementsAre("a.Awake", "a.OnEnable"));
    EXPECT_TRUE(probe.IsActiveAndEnabled());

    events.clear();
    Frame();
    Frame();
    EXPECT_THAT(events, ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));

    events.clear();
    // The change takes effect at once, and the frame that follows adds no events. Enabling again
    // brings OnEnable but neither Awake nor Start, which have already run.
    probe.SetEnabled(false);
    Frame();
    probe.SetEnabled(true);
    Frame();
    EXPECT_THAT(events, ElementsAre("a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"));

    events.clear();
    Engine::Destroy(a);
    // The mark is visible immediately on the object and its components, although both remain in
    // memory until the flush.
    EXPECT_TRUE(a.IsDestroyed());
    EXPECT_TRUE(probe.IsDestroyed());
    EXPECT_THAT(events, IsEmpty());  // deferred to the end of the frame
    Frame();
    EXPECT_THAT(events, ElementsAre("a.OnDisable", "a.OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_THAT(scene.RootObjects(), IsEmpty());
}

TEST_F(SceneLifecycle, InactiveObjectsAndDisabledComponentsWaitForActivation) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.Transform());
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    // Adding a component to an object that is inactive through its parent does not wake it; Awake
    // waits until the parent is activated.
    child.AddComponent<Probe>(&events);
    Probe& disabled = parent.AddComponent<Probe>(&events);
    disabled.SetEnabled(false);
    Frame();
    EXPECT_THAT(events, IsEmpty());

    parent.SetActive(true);
    // A disabled component is awakened with its object but neither enabled nor started.
    EXPECT_THAT(events, ElementsAre("parent.Awake", "child.Awake", "child.OnEnable"));

    events.clear();
    Frame();
    // The child has started by now, so switching the parent off and on yields only OnDisable and
    // OnEnable.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(events, ElementsAre("child.Start", "child.Update", "child.LateUpdate", "child.OnDisable",
                                    "child.OnEnable"));
    events.clear();
    // Start was held back while the component was disabled and now comes before its first update.
    // The child still updates first although it sits lower in the tree, as its probe was added and
    // enabled earlier.
    disabled.SetEnabled(true);
    Frame();
    EXPECT_THAT(events, ElementsAre("parent.OnEnable", "parent.Start", "child.Update", "parent.Update",
                                    "child.LateUpdate", "parent.LateUpdate"));
}

TEST_F(SceneLifecycle, AllPendingStartsRunBeforeTheFirstUpdateOfAFrame) {
    scene.CreateGameObject("a").AddComponent<Probe>(&events);
    scene.CreateGameObject("b").AddComponent<Probe>(&events);
    events.clear();
    scene.Update();
    // Starting and updating one object after the other would let a.Update see b before b had
    // started.
    EXPECT_THAT(events, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update"));
}

TEST_F(SceneLifecycle, DestroyingDuringUpdateStopsUpdatesAtOnceAndFreesAtTheEnd) {
    // The killer comes first in the update order, so the victims would be updated after it runs.
    Probe& killer = scene.CreateGameObject("killer").AddComponent<Probe>(&events);
    GameObject& victim = scene.CreateGameObject("victim");
    victim.AddComponent<Probe>(&events);
    scene.CreateGameObject("victimChild", &victim.Transform()).AddComponent<Probe>(&events);
    // Find stops seeing the victim as soon as it is marked, not just after the flush.
    killer.onUpdate = [&](Probe&) {
        Engine::Destroy(victim);
        Engine::Destroy(victim);  // twice is harmless
        EXPECT_TRUE(victim.IsDestroyed());
        EXPECT_EQ(scene.Find("victim"), nullptr);
    };
    events.clear();
    Frame();
    // The victims were started before the killer ran, yet get no update. Destroying the victim
    // covers its child, and in the flush the parent's callbacks come before the child's.
    EXPECT_THAT(events, ElementsAre("killer.Start", "victim.Start", "victimChild.Start", "killer.Update",
                                    "killer.LateUpdate", "victim.OnDisable", "victim.OnDestroy",
                                    "victimChild.OnDisable", "victimChild.OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 1u);
    killer.onUpdate = nullptr;
    events.clear();
    Frame();
    EXPECT_THAT(events, ElementsAre("killer.Update", "killer.LateUpdate"));
}

TEST_F(SceneLifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    Probe& spawner = scene.CreateGameObject("spawner").AddComponent<Probe>(&events);
    int spawned = 0;
    spawner.onUpdate = [&](Probe&) {
        // Only the first update creates an object; without the counter the second one would create
        // another.
        if (spawned++ == 0)
            scene.CreateGameObject("new").AddComponent<Probe>(&events);
    };
    scene.Update();
    scene.LateUpdate();
    scene.FlushDestroyed();
    scene.Update();
    // The new object wakes inside the running update but gets no LateUpdate in that frame, because
    // it has not started. Its Start then comes ahead of the updates of the next frame.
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
    // The failure ends only the call that threw. The other object still updates, and the thrower
    // gets its LateUpdate and is updated again in the next frame.
    EXPECT_THAT(events, ElementsAre("Thrower.Start", "after.Start", "Thrower.Update", "after.Update",
                                    "Thrower.LateUpdate", "after.LateUpdate", "Thrower.Update",
                                    "after.Update", "Thrower.LateUpdate", "after.LateUpdate"));
    // One error for each of the two frames: a component that throws is not switched off.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "(anonymous namespace)::Probe.Update failed on \"Thrower\": boom"))
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

TEST_F(SceneLifecycle, DestroyingAComponentLeavesTheRestOfTheObject) {
    GameObject& a = scene.CreateGameObject("a");
    Probe& probe = a.AddComponent<Probe>(&events);
    Other& other = a.AddComponent<Other>();
    Engine::Destroy(probe);
    // Lookups stop returning the component at once, while its callbacks wait for the flush.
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
    // A full frame follows to show that the callbacks are not repeated by the flush.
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
    // This runs inside the flush. The request for late is served by the same flush, and grandChild
    // is already pending when it is destroyed again.
    c.onDestroy = [&](Probe&) {
        Engine::Destroy(late);
        Engine::DestroyImmediate(grandChild);
    };
    Engine::Destroy(grandChild);
    Engine::Destroy(c);
    Engine::Destroy(child);
    Engine::Destroy(parent);
    events.clear();
    scene.FlushDestroyed();
    // The probe on child is covered by three requests, its own, its object's and the parent's, but
    // its callbacks run once. The parent and grandChild carry no probe and so record nothing.
    EXPECT_THAT(events,
                ElementsAre("child.OnDisable", "child.OnDestroy", "late.OnDisable", "late.OnDestroy"));
    ASSERT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.RootObjects().front(), &bystander);
}

TEST_F(SceneLifecycle, TemplatesSceneRunsNoCallbacks) {
    Scene templates("templates", SceneKind::Templates);
    GameObject& t = templates.CreateGameObject("t");
    t.AddComponent<Probe>(&events);
    templates.Update();
    templates.LateUpdate();
    // Switching an object off and on would bring callbacks in a game scene; here it must stay
    // silent.
    t.SetActive(false);
    t.SetActive(true);
    Engine::Destroy(t);
    templates.FlushDestroyed();
    EXPECT_THAT(events, IsEmpty());
    // Destroyed objects are still freed in a templates scene, only without callbacks.
    EXPECT_EQ(templates.ObjectCount(), 0u);
}

TEST_F(SceneLifecycle, SceneDestructionDisablesAndDestroysEverything) {
    {
        Scene doomed("doomed");
        doomed.CreateGameObject("x").AddComponent<Probe>(&events);
        GameObject& off = doomed.CreateGameObject("off");
        off.AddComponent<Probe>(&events);
        off.SetActive(false);
        events.clear();
    }
    // The second object was disabled before the list was cleared, so the scene's end owes it only
    // OnDestroy. It still gets that call because it had been awakened.
    EXPECT_THAT(events, ElementsAre("x.OnDisable", "x.OnDestroy", "off.OnDestroy"));
}

TEST_F(SceneLifecycle, ReentrantDeactivationFromOnEnableSettlesConsistently) {
    GameObject& a = scene.CreateGameObject("a");
    a.SetActive(false);
    Probe& first = a.AddComponent<Probe>(&events);
    Probe& second = a.AddComponent<Probe>(&events);
    // This switches the object off while SetActive(true) is still working through its components.
    first.onEnable = [&](Probe&) { a.SetActive(false); };
    a.SetActive(true);
    // The three events all come from the first probe. The second one was not reached before the
    // object went inactive, so it was not even awakened.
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
        // Freeing now would delete the component whose callback is running, so the call is refused
        // with a warning and the object stays counted.
        scene.FlushDestroyed();
        EXPECT_EQ(scene.ObjectCount(), 1u);
    };
    scene.Update();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    // The refused flush did not lose the request: the next one outside an update carries it out.
    scene.FlushDestroyed();
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
