#include "PhysicsFixture.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

using Engine::BoxCollider;
using Engine::GameObject;
using Engine::Rigidbody;
using PhysicsTesting::PhysicsFixture;

// Counts Bullet's allocations while it lives (still malloc and free underneath).
class BulletAllocations {
public:
    BulletAllocations() {
        _count = 0;
        btAlignedAllocSetCustom(&Allocate, &Release);
    }
    ~BulletAllocations() { btAlignedAllocSetCustom(nullptr, nullptr); }
    BulletAllocations(const BulletAllocations&) = delete;
    BulletAllocations& operator=(const BulletAllocations&) = delete;
    int Count() const { return _count; }

private:
    static void* Allocate(std::size_t size) {
        ++_count;
        return std::malloc(size);
    }
    static void Release(void* memory) { std::free(memory); }
    static inline int _count = 0;
};

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

struct Start {
    GameObject* object;
    Pose pose;
    glm::vec3 velocity;
    glm::vec3 spin;
};

class ReuseTest : public PhysicsFixture {
protected:
    static constexpr int RunSteps = 90;

    void NewWorld() {
        scene = std::make_unique<Engine::Scene>("Reuse");
        world = std::make_unique<Engine::PhysicsWorld>(*scene);
        Floor();
    }

    // A tumbling box thrown at a pooled static slab, a ball and a two-box compound falling on it, a
    // box let go at rest.
    std::vector<Start> Spawn() {
        std::vector<Start> starts;
        auto add = [&](GameObject& object, glm::vec3 velocity, glm::vec3 spin) {
            starts.push_back(
                {&object, {object.Transform().Position(), object.Transform().Rotation()}, velocity, spin});
        };
        GameObject& slab = scene->CreateGameObject("Slab");
        slab.Transform().SetPosition({3.0f, 0.25f, 0.0f});
        slab.AddComponent<BoxCollider>(glm::vec3(2.0f, 0.5f, 2.0f));
        add(slab, glm::vec3(0.0f), glm::vec3(0.0f));
        GameObject& box = Box("Box", {0.0f, 2.0f, 0.0f});
        box.Transform().SetLocalEulerAngles({20.0f, 35.0f, 10.0f});
        add(box, {1.5f, 0.0f, 0.0f}, {0.0f, 2.0f, 1.0f});
        add(Ball("Ball", {-2.0f, 1.0f, 0.5f}), {0.0f, 0.0f, 1.0f}, glm::vec3(0.0f));
        GameObject& pair = scene->CreateGameObject("Pair");
        pair.Transform().SetPosition({-1.0f, 3.0f, -2.0f});
        pair.AddComponent<Rigidbody>();
        for (float x : {-0.6f, 0.6f}) {
            GameObject& part = scene->CreateGameObject("Part", &pair.Transform());
            part.Transform().SetLocalPosition({x, 0.0f, 0.0f});
            part.AddComponent<BoxCollider>(glm::vec3(0.5f, 0.5f, x < 0 ? 0.5f : 1.0f));
        }
        add(pair, glm::vec3(0.0f), {1.0f, 0.0f, 0.0f});
        // Let go at rest above the floor, after having come to rest (and to sleep) in its first life.
        add(Box("Dropped", {2.0f, 1.5f, 3.0f}), glm::vec3(0.0f), glm::vec3(0.0f));
        return starts;
    }

    static void Launch(const std::vector<Start>& starts) {
        for (const Start& start : starts) {
            start.object->Transform().SetPositionAndRotation(start.pose.position, start.pose.rotation);
            if (Rigidbody* rigidbody = start.object->GetComponent<Rigidbody>()) {
                rigidbody->SetVelocity(start.velocity);
                rigidbody->SetAngularVelocity(start.spin);
            }
        }
    }

    std::vector<Pose> Run(const std::vector<Start>& starts) {
        Steps(RunSteps);
        std::vector<Pose> poses;
        for (const Start& start : starts)
            poses.push_back({start.object->Transform().Position(), start.object->Transform().Rotation()});
        return poses;
    }

    // The objects played for `playSteps`, sent back to their pool for `awaySteps`, changed by
    // `whileAway`, and brought back at their start.
    std::vector<Start> SpawnPlayAndReturn(int playSteps, int awaySteps,
                                          const std::function<void(const std::vector<Start>&)>& whileAway) {
        std::vector<Start> starts = Spawn();
        Launch(starts);
        Steps(playSteps);
        for (const Start& start : starts)
            start.object->SetActive(false);
        Steps(awaySteps);
        whileAway(starts);
        Launch(starts);
        return starts;
    }

    static bool BitIdentical(const std::vector<Pose>& a, const std::vector<Pose>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Pose)) == 0;
    }
};

// Objects coming back from their pool run exactly as new ones would, and Bullet allocates nothing
// for them: bodies, shapes and compounds are the ones they had. Only Bullet's broadphase may
// allocate a tree node or two for an object that sat still (or away) for more than two steps:
// it keeps such proxies in a second tree, and moving them back re-creates their nodes. The cases:
// a platform replaced at once (as the warm spawn of a benchmark does), and after a long play.
TEST_F(ReuseTest, APooledObjectComesBackWithoutAllocatingAndRunsLikeANewOne) {
    NewWorld();
    const std::vector<Start> fresh = Spawn();
    Launch(fresh);
    const std::vector<Pose> expected = Run(fresh);

    struct Case {
        int playSteps;
        int awaySteps;
        bool allocationFree;
    };
    for (const Case& c : {Case{1, 0, true}, Case{80, 30, false}}) {
        SCOPED_TRACE(c.playSteps);
        NewWorld();
        const std::vector<Start> reused =
            SpawnPlayAndReturn(c.playSteps, c.awaySteps, [](const std::vector<Start>&) {});
        {
            BulletAllocations allocations;
            for (const Start& start : reused)
                start.object->SetActive(true);
            world->SyncTransforms();
            if (c.allocationFree)
                EXPECT_EQ(allocations.Count(), 0);
            else
                EXPECT_LE(allocations.Count(), 2 * static_cast<int>(reused.size()))
                    << "broadphase nodes at most";
        }
        EXPECT_TRUE(BitIdentical(Run(reused), expected));
        EXPECT_EQ(world->BodyCount(), 6u) << "the floor and the five objects, no parked body counted";
    }
}

// A collider resized while its object was away gets its new shape, and the object runs as a new one
// of that size would.
TEST_F(ReuseTest, AColliderResizedWhileAwayComesBackAtItsNewSize) {
    auto resize = [](const std::vector<Start>& starts) {
        starts[0].object->GetComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 2.0f});
        starts[1].object->GetComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
        starts[3].object->Transform().GetChild(0).GameObject().GetComponent<BoxCollider>()->SetSize(
            glm::vec3(0.3f));
    };
    NewWorld();
    const std::vector<Start> fresh = Spawn();
    resize(fresh);
    Launch(fresh);
    const std::vector<Pose> expected = Run(fresh);

    NewWorld();
    const std::vector<Start> reused = SpawnPlayAndReturn(40, 5, resize);
    for (const Start& start : reused)
        start.object->SetActive(true);
    EXPECT_TRUE(BitIdentical(Run(reused), expected));
}

// A pooled object destroyed while away, and a world destroyed with objects away, free everything
// (AddressSanitizer watches).
TEST_F(ReuseTest, ObjectsDestroyedWhileAwayAndWorldsEndingWithThemAwayFreeTheirBodies) {
    NewWorld();
    std::vector<Start> starts = SpawnPlayAndReturn(40, 5, [](const std::vector<Start>&) {});
    Engine::Destroy(*starts[1].object);
    scene->FlushDestroyed();
    Steps(2);
    starts[2].object->SetActive(true);
    Steps(2);
    EXPECT_EQ(world->BodyCount(), 2u);
    world->Reset();
    starts[3].object->SetActive(true);
    Steps(2);
    EXPECT_EQ(world->BodyCount(), 3u);
    world.reset();
}

}  // namespace
