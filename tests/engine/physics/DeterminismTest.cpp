#include "PhysicsFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <random>

namespace {

using Engine::GameObject;
using Engine::Rigidbody;
using PhysicsTesting::PhysicsFixture;

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

class DeterminismTest : public PhysicsFixture {
protected:
    static constexpr int BodyCount = 100;
    static constexpr int StepCount = 240;

    // A pile of boxes and balls dropped in a heap, turned by a seeded generator; every contact
    // pushes a little (the callbacks take part in the run too).
    std::vector<GameObject*> SpawnPile(unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        std::vector<GameObject*> bodies;
        for (int i = 0; i < BodyCount; ++i) {
            const glm::vec3 at(static_cast<float>(i % 4) * 1.1f + jitter(random),
                               0.6f + static_cast<float>(i / 4) * 1.05f,
                               static_cast<float>(i % 3) * 0.4f + jitter(random));
            GameObject& body = i % 3 == 0
                                   ? Ball("Ball" + std::to_string(i), at, 0.45f)
                                   : Box("Box" + std::to_string(i), at, 1.0f + static_cast<float>(i % 5));
            body.Transform().SetLocalEulerAngles({angle(random), angle(random), angle(random)});
            PhysicsTesting::Recorder& recorder = Listen(body);
            recorder.onCollisionEnter = [&body](const Engine::Collision& c) {
                if (c.rigidbody != nullptr)
                    body.GetComponent<Rigidbody>()->AddForce({0.0f, 0.5f, 0.0f}, Engine::ForceMode::Impulse);
            };
            bodies.push_back(&body);
        }
        return bodies;
    }

    std::vector<Pose> Run(const std::vector<GameObject*>& bodies) {
        Steps(StepCount);
        std::vector<Pose> poses;
        for (GameObject* body : bodies)
            poses.push_back({body->Transform().Position(), body->Transform().Rotation()});
        return poses;
    }

    static bool BitIdentical(const std::vector<Pose>& a, const std::vector<Pose>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Pose)) == 0;
    }
};

TEST_F(DeterminismTest, SamePileTwiceGivesBitIdenticalPoses) {
    Floor();
    const std::vector<Pose> first = Run(SpawnPile(7));
    const std::vector<std::string> firstLog = TakeLog();

    scene = std::make_unique<Engine::Scene>("Again");
    world = std::make_unique<Engine::PhysicsWorld>(*scene);
    Floor();
    const std::vector<Pose> second = Run(SpawnPile(7));
    EXPECT_TRUE(BitIdentical(first, second));
    EXPECT_EQ(TakeLog(), firstLog) << "the same callbacks in the same order";

    // The pile really moved and settled somewhere: not a trivially still scene.
    EXPECT_GT(world->ContactPairCount(), 100u);
    float highest = 0.0f;
    for (const Pose& pose : second)
        highest = std::max(highest, pose.position.y);
    EXPECT_LT(highest, 20.0f);
}

TEST_F(DeterminismTest, AResetWorldRepopulatedInTheSameOrderMatchesANewOne) {
    Floor();
    const std::vector<Pose> fresh = Run(SpawnPile(11));

    // The same world, emptied, reset and filled again.
    for (GameObject* root : scene->RootObjects())
        if (root->Name() != "Floor")
            Engine::Destroy(*root);
    scene->FlushDestroyed();
    world->Reset();
    const std::vector<Pose> reset = Run(SpawnPile(11));
    EXPECT_TRUE(BitIdentical(fresh, reset));

    // Without the reset, Bullet's caches from the first run would steer the second differently;
    // a different seed at least must differ, so the comparison above means something.
    scene = std::make_unique<Engine::Scene>("Other");
    world = std::make_unique<Engine::PhysicsWorld>(*scene);
    Floor();
    EXPECT_FALSE(BitIdentical(fresh, Run(SpawnPile(12))));
}

}  // namespace
