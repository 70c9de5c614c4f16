#include "PhysicsFixture.h"

#include <gmock/gmock.h>

#include <cstring>

namespace {

using Engine::GameObject;
using PhysicsTesting::PhysicsFixture;

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

// Where a level's static pieces come in the creation order, relative to the moving bodies that
// arrive in the same step, does not change the simulation: they enter Bullet first either way.
class BodyOrderTest : public PhysicsFixture {
protected:
    static constexpr int BoxCount = 24;
    static constexpr int StepCount = 150;

    enum class FloorAt { First, Last, NextStep };

    std::vector<Pose> Run(FloorAt floorAt) {
        scene = std::make_unique<Engine::Scene>("Order");
        world = std::make_unique<Engine::PhysicsWorld>(*scene);
        if (floorAt == FloorAt::First)
            Floor();
        std::vector<GameObject*> boxes;
        for (int i = 0; i < BoxCount; ++i) {
            // Tilted, so that they land on edges and corners and tumble.
            GameObject& box = Box("Box" + std::to_string(i),
                                  {static_cast<float>(i % 6) * 1.6f, 0.8f + static_cast<float>(i / 6) * 0.3f,
                                   static_cast<float>(i / 6) * 1.7f});
            box.Transform().SetLocalEulerAngles({7.0f * static_cast<float>(i), 11.0f, 5.0f});
            boxes.push_back(&box);
        }
        if (floorAt == FloorAt::Last)
            Floor();
        if (floorAt == FloorAt::NextStep) {
            Steps(1);
            Floor();
        }
        Steps(StepCount);
        std::vector<Pose> poses;
        for (GameObject* box : boxes)
            poses.push_back({box->Transform().Position(), box->Transform().Rotation()});
        return poses;
    }

    static bool BitIdentical(const std::vector<Pose>& a, const std::vector<Pose>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Pose)) == 0;
    }
};

TEST_F(BodyOrderTest, AFloorCreatedAfterItsBoxesInTheSameStepSimulatesAsOneCreatedBefore) {
    const std::vector<Pose> first = Run(FloorAt::First);
    EXPECT_TRUE(BitIdentical(first, Run(FloorAt::Last)));
    // The boxes landed and came to rest on the floor.
    for (const Pose& pose : first) {
        EXPECT_GT(pose.position.y, 0.3f);
        EXPECT_LT(pose.position.y, 0.8f);
    }
    // A floor that arrives a step later is a different run: the comparison above means something.
    EXPECT_FALSE(BitIdentical(first, Run(FloorAt::NextStep)));
}

}  // namespace
