/*
 * Checks a pool that hands out copies of a template object and takes them back for reuse. Spawning
 * places and activates an idle copy or makes a new one, and returning deactivates it and moves it
 * away from its parent. A recording component on the template shows which lifecycle calls the
 * copies receive. The later tests destroy pooled objects, the pool's holder, the pool or the scene
 * from outside, and check that the pool keeps no hold on what is gone.
 */
#include "engine/core/ObjectPool.h"
#include "engine/core/Scene.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::ComponentT;
using Engine::GameObject;
using Engine::ObjectPool;
using Engine::Scene;
using Engine::SceneKind;
using testing::ElementsAre;
using testing::IsEmpty;

// Records lifecycle calls and the position seen when it wakes.
class Spark : public ComponentT<Spark> {
public:
    // Copies keep this pointer, so all objects made from the template report to one list.
    explicit Spark(std::vector<std::string>* events) : _events(events) {}
    glm::vec3 positionAtEnable{0.0f};

protected:
    void Awake() override { _events->push_back("Awake"); }
    void OnEnable() override {
        // Reading the position here proves that the pool places an object before activating it; a
        // later move would leave the old position in this field.
        positionAtEnable = Transform().Position();
        _events->push_back("OnEnable");
    }
    void OnDisable() override { _events->push_back("OnDisable"); }
    void OnDestroy() override { _events->push_back("OnDestroy"); }

private:
    std::vector<std::string>* _events;
};

class ObjectPoolTest : public testing::Test {
protected:
    ObjectPoolTest() {
        spark.AddComponent<Spark>(&events);
        spark.Transform().SetLocalScale({3, 3, 3});
    }
    void EndFrame() { scene.FlushDestroyed(); }

    // Declared before the scenes so that it is destroyed after them: a game scene that ends still
    // runs callbacks that write here.
    std::vector<std::string> events;
    Scene templates{"templates", SceneKind::Templates};
    Scene scene{"game"};
    GameObject& spark = templates.CreateGameObject("Spark");
    GameObject& parent = scene.CreateGameObject("parent");
    const glm::quat identity{1, 0, 0, 0};
};

TEST_F(ObjectPoolTest, ReturnedObjectsAreDeactivatedAndReusedNotDestroyed) {
    ObjectPool pool(scene, spark);
    GameObject& a = pool.Spawn(&parent.Transform(), {1, 2, 3}, identity);
    EXPECT_THAT(events, ElementsAre("Awake", "OnEnable"));
    EXPECT_EQ(a.Transform().Parent(), &parent.Transform());
    EXPECT_EQ(a.GetComponent<Spark>()->positionAtEnable, glm::vec3(1, 2, 3));
    EXPECT_TRUE(pool.IsSpawned(a));
    EXPECT_EQ(pool.ActiveCount(), 1u);

    // Changed on purpose, to show below that spawning restores the template's scale and does not
    // keep what the last user left.
    a.Transform().SetLocalScale({9, 9, 9});
    EXPECT_TRUE(pool.Return(a));
    EXPECT_FALSE(a.ActiveInHierarchy());
    EXPECT_NE(a.Transform().Parent(), &parent.Transform());
    EXPECT_EQ(pool.IdleCount(), 1u);
    // Had Return queued the object for destruction, this flush would have freed it.
    EndFrame();
    EXPECT_FALSE(a.IsDestroyed());

    GameObject& again = pool.Spawn(nullptr, {4, 5, 6}, identity);
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(again.Transform().Parent(), nullptr);
    EXPECT_EQ(again.Transform().LocalScale(), glm::vec3(3, 3, 3));  // the template's again
    EXPECT_EQ(again.GetComponent<Spark>()->positionAtEnable, glm::vec3(4, 5, 6));
    // There is no second Awake: the same object is only enabled again.
    EXPECT_THAT(events, ElementsAre("Awake", "OnEnable", "OnDisable", "OnEnable"));
}

TEST_F(ObjectPoolTest, PrewarmedObjectsSleepUntilSpawned) {
    ObjectPool pool(scene, spark);
    pool.Prewarm(3);
    EXPECT_EQ(pool.IdleCount(), 3u);
    EXPECT_THAT(events, IsEmpty());
    // Prewarm fills up to a total instead of adding, so asking for 2 when 3 are idle creates
    // nothing.
    pool.Prewarm(2);
    EXPECT_EQ(pool.IdleCount(), 3u);
    for (int i = 0; i < 3; ++i)
        pool.Spawn(&parent.Transform(), {float(i), 0, 0}, identity);
    EXPECT_EQ(pool.IdleCount(), 0u);
    // Active objects are indexed in spawn order here, so index 2 is the one spawned at x = 2.
    EXPECT_EQ(pool.ActiveAt(2).Transform().Position().x, 2.0f);
    pool.ReturnAll();
    EXPECT_EQ(pool.ActiveCount(), 0u);
    EXPECT_EQ(pool.IdleCount(), 3u);
    EXPECT_EQ(parent.Transform().ChildCount(), 0u);
}

TEST_F(ObjectPoolTest, ReturningWhatIsNotOutIsRefused) {
    Testing::LogCapture log;
    ObjectPool pool(scene, spark);
    ObjectPool other(scene, spark, "other");
    GameObject& a = pool.Spawn(nullptr, {}, identity);
    // The other pool uses the same template but did not hand this object out. Its refusal leaves
    // the object spawned, so the right pool can still take it.
    EXPECT_FALSE(other.Return(a));
    EXPECT_TRUE(pool.Return(a));
    EXPECT_FALSE(pool.Return(a));
    EXPECT_FALSE(pool.Return(parent));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3);
    // The second return of the same object must not list it twice, or two later spawns could
    // receive one object.
    EXPECT_EQ(pool.IdleCount(), 1u);
}

TEST_F(ObjectPoolTest, ObjectsDestroyedByTheGameAreForgotten) {
    ObjectPool pool(scene, spark);
    GameObject& lost = pool.Spawn(&parent.Transform(), {}, identity);
    GameObject& kept = pool.Spawn(nullptr, {}, identity);
    GameObject& doomedLater = pool.Spawn(nullptr, {}, identity);
    Engine::Destroy(parent);  // takes `lost` with it
    Engine::Destroy(doomedLater);
    // Return succeeds but does not keep the object for reuse, since it is already marked as
    // destroyed; the idle count below stays at 0.
    EXPECT_TRUE(pool.Return(doomedLater));  // returning it before the flush is fine
    EndFrame();
    EXPECT_EQ(pool.ActiveCount(), 1u);
    EXPECT_EQ(&pool.ActiveAt(0), &kept);
    EXPECT_EQ(pool.IdleCount(), 0u);
    (void)lost;

    // A clone of a pooled object is not pooled.
    GameObject& copy = scene.Instantiate(kept);
    // Membership belongs to the object the pool handed out and is not copied with its components.
    EXPECT_FALSE(pool.IsSpawned(copy));
    EXPECT_TRUE(pool.IsSpawned(kept));
}

TEST_F(ObjectPoolTest, AHolderDestroyedByTheGameIsReplaced) {
    Testing::LogCapture log;
    ObjectPool pool(scene, spark);
    pool.Prewarm(2);
    // Prewarm has just created the holder for idle objects, which makes it the newest root in the
    // scene.
    GameObject* holder = scene.RootObjects().back();
    Engine::Destroy(*holder);  // takes the idle objects with it
    // The idle objects are marked destroyed but not yet freed, so the pool has to pass over them
    // and make a new copy.
    GameObject& a = pool.Spawn(&parent.Transform(), {}, identity);
    EXPECT_FALSE(a.IsDestroyed());
    EXPECT_TRUE(pool.Return(a));
    ASSERT_NE(a.Transform().Parent(), nullptr);
    EXPECT_FALSE(a.Transform().Parent()->GameObject().IsDestroyed());
    EndFrame();
    EXPECT_FALSE(a.IsDestroyed());
    // Only the returned object is idle: the two prewarmed ones went with the first holder.
    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(&pool.Spawn(nullptr, {}, identity), &a);
}

TEST_F(ObjectPoolTest, PoolAndSceneMayEndInEitherOrder) {
    {
        ObjectPool pool(scene, spark);
        pool.Prewarm(2);
        pool.Spawn(nullptr, {}, identity);
    }
    // The idle objects went with the pool; the spawned one stays in the game.
    EndFrame();
    // The two are the fixture's parent and the spawned object.
    EXPECT_EQ(scene.ObjectCount(), 2u);

    auto doomedScene = std::make_unique<Scene>("doomed");
    ObjectPool pool(*doomedScene, spark);
    pool.Prewarm(2);
    pool.Spawn(nullptr, {}, identity);
    // The scene ends while the pool still lists three of its objects. The pool must drop them
    // here, because its own destructor runs later, at the end of the test.
    doomedScene.reset();
    EXPECT_EQ(pool.ActiveCount(), 0u);
    EXPECT_EQ(pool.IdleCount(), 0u);
}

}  // namespace
