/*
 * Applies a physics configuration to a real rigid body and checks the speed limit and the two drag
 * curves. The fixture holds one ball in a world of its own, and each test builds its configuration
 * and calls it on that ball. The direct checks read the body's values back; a world step at the
 * end of each test then shows that the simulation works with those same values.
 */
#include "game/Level/PhysicConfig.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>

namespace {

constexpr float Step = 0.02f;

// A ball floating in a world without gravity, so that its speed changes only by what the test does.
class BallInSpace : public testing::Test {
protected:
    BallInSpace() {
        Engine::GameObject& object = scene.CreateGameObject("ball");
        body = &object.AddComponent<Engine::Rigidbody>();
        object.AddComponent<Engine::SphereCollider>(0.5f);
        world.SetGravity({0, 0, 0});
        // Called last, once the body and its collider exist, so that the world takes in the
        // finished ball.
        world.SyncTransforms();
    }

    static PhysicConfig WithMaxVelocity(float maxVelocity) {
        PhysicConfigSettings s;
        s.maxVelocity = maxVelocity;
        return PhysicConfig(s);
    }

    Engine::Scene scene;
    // Built from the scene, so it is declared after it. Members are destroyed in reverse order,
    // which lets the world go before the scene it refers to.
    Engine::PhysicsWorld world{scene};
    Engine::Rigidbody* body = nullptr;
};

TEST_F(BallInSpace, LimitVelocityCapsOnlyBodiesStrictlyFasterThanTheLimit) {
    const PhysicConfig config = WithMaxVelocity(5.0f);
    struct Case {
        glm::vec3 velocity;
        bool limited;
        glm::vec3 after;
    };
    // 3, 4, 0 has length 5 and passes unchanged; 6, 8, 0 has length 10 and is halved. The zero
    // velocity has no direction to scale along and must come through as it is.
    const Case cases[] = {
        {{3, 4, 0}, false, {3, 4, 0}},  // exactly at the limit
        {{0, 0, 4.99f}, false, {0, 0, 4.99f}},
        {{6, 8, 0}, true, {3, 4, 0}},  // twice the limit, same direction
        {{0, -50, 0}, true, {0, -5, 0}},
        {{0, 0, 0}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        body->SetVelocity(c.velocity);
        EXPECT_EQ(config.LimitVelocity(*body), c.limited) << c.velocity.x << ", " << c.velocity.y;
        const glm::vec3 v = body->Velocity();
        EXPECT_NEAR(glm::distance(v, c.after), 0.0f, 1e-4f) << c.velocity.x << ", " << c.velocity.y;
    }
    // The capped velocity is the body's real one: the next step moves it at the limit.
    body->SetVelocity({0, 0, 100});
    ASSERT_TRUE(config.LimitVelocity(*body));
    const glm::vec3 before = body->Position();
    world.Step(Step);
    // At the limit of 5 one step covers 5 x 0.02 = 0.1 units; the uncapped speed of 100 would
    // cover 2.
    EXPECT_NEAR(body->Position().z - before.z, 5.0f * Step, 1e-4f);
}

TEST_F(BallInSpace, PlayerFrictionFollowsTheCurveAtTheScaledStepCount) {
    PhysicConfigSettings s;
    s.fixedPrecision = 2.0f;
    s.playerDragOvertimeScale = 0.5f;  // 0.25 curve seconds per actual step
    s.playerDragOvertime = Engine::AnimationCurve::Linear(0, 0.1f, 10, 2.1f);
    const PhysicConfig config(s);
    struct Case {
        int frame;
        float drag;
    };
    // Curve time is the frame times 0.25. Frame 20 is at 5 seconds, which gives 0.1 + 5 x 0.2 =
    // 1.1. Frame 40 reaches the last key at 10 seconds, and frame 400 lies beyond it and keeps
    // 2.1.
    for (const Case c : {Case{0, 0.1f}, Case{20, 1.1f}, Case{40, 2.1f}, Case{400, 2.1f}}) {
        config.UpdatePlayerFriction(*body, c.frame);
        EXPECT_NEAR(body->Drag(), c.drag, 1e-5f) << c.frame;
    }
    // The damping reaches the simulation: a ball set moving slows down.
    body->SetVelocity({0, 0, 10});
    world.Step(Step);
    EXPECT_LT(glm::length(body->Velocity()), 10.0f);
}

TEST_F(BallInSpace, AngularDragFollowsItsCurveOnTheSameTimeOrLeavesTheBodysOwnWithoutKeys) {
    PhysicConfigSettings s;
    s.fixedPrecision = 2.0f;
    s.playerDragOvertimeScale = 0.5f;  // 0.25 curve seconds per actual step
    s.playerDragOvertime = Engine::AnimationCurve::Linear(0, 0.1f, 10, 2.1f);
    // These settings have no keys for the angular drag, so the call may change the linear drag but
    // must leave the 0.7 set on the body.
    const PhysicConfig withoutCurve(s);
    body->SetAngularDrag(0.7f);
    withoutCurve.UpdatePlayerFriction(*body, 20);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.7f);

    s.playerAngularDragOvertime = Engine::AnimationCurve::Linear(0, 0.5f, 10, 10.5f);
    const PhysicConfig config(s);
    struct Case {
        int frame;
        float drag;
        float angularDrag;
    };
    // Both curves are read at the same time: at frame 20, 5 seconds give 1.1 for the linear drag
    // and 0.5 + 5 x 1 = 5.5 for the angular drag.
    for (const Case c : {Case{0, 0.1f, 0.5f}, Case{20, 1.1f, 5.5f}, Case{400, 2.1f, 10.5f}}) {
        config.UpdatePlayerFriction(*body, c.frame);
        EXPECT_NEAR(body->Drag(), c.drag, 1e-5f) << c.frame;
        EXPECT_NEAR(body->AngularDrag(), c.angularDrag, 1e-5f) << c.frame;
    }
    body->SetAngularVelocity({0, 0, 10});
    world.Step(Step);
    EXPECT_LT(glm::length(body->AngularVelocity()), 10.0f);
}

}  // namespace
