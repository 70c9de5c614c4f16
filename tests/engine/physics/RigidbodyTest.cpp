/*
 * Drives single rigid bodies through a small physics world and compares their position, velocity
 * and sleep state with values worked out by hand. The tests build objects in the fixture's scene,
 * advance the fixture's world by fixed steps of 0.02 s (or by a chosen length for damping), then
 * read the result from the body or its transform. Where a test pushes or inspects a body before
 * the first step, it syncs the transforms first, so that the world knows the object. Exact
 * comparisons mark values that must not be touched at all; tolerances mark values that come out of
 * the simulation.
 */
#include "PhysicsFixture.h"

#include "engine/physics/detail/Damping.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using Engine::ForceMode;
using Engine::GameObject;
using Engine::Rigidbody;
using PhysicsTesting::PhysicsFixture;
using PhysicsTesting::Step;

class RigidbodyTest : public PhysicsFixture {
protected:
    // A free body: no gravity, no damping, nothing to touch.
    Rigidbody& Floating(float mass) {
        GameObject& box = Box("Body", {0.0f, 10.0f, 0.0f}, mass);
        Rigidbody& body = *box.GetComponent<Rigidbody>();
        // Linear drag is not set here; a test that depends on a certain drag sets it itself.
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        world->SyncTransforms();
        return body;
    }
};

TEST_F(RigidbodyTest, FallingBodyLandsRestsAndSleeps) {
    Floor();
    GameObject& box = Box("Box", {0.0f, 3.0f, 0.0f});
    Rigidbody& body = *box.GetComponent<Rigidbody>();

    // 250 steps are 5 s of simulated time for the fall, the landing and the sleep delay together.
    ASSERT_TRUE(StepUntil([&] { return body.IsSleeping(); }, 250))
        << "still awake at y " << box.Transform().Position().y;

    // Half its height above the floor's top, upright, at rest.
    EXPECT_NEAR(box.Transform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.Transform().Position().x, 0.0f, 1e-3f);
    // Compared exactly: falling asleep must clear the velocity, not leave a small remainder.
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    // Asleep, nothing moves any more and the transform is left alone.
    const glm::vec3 resting = box.Transform().Position();
    Steps(20);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(box.Transform().Position(), resting);
}

TEST_F(RigidbodyTest, RestingBallSleepsSoonAfterItStops) {
    Floor();
    GameObject& ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    body.SetVelocity({2.0f, 0.0f, 0.0f});
    body.SetDrag(2.0f);

    int steps = 0;
    // The comma operator counts each call of the condition and hands back only the sleep state.
    // The limit of 500 steps is 10 s, so a ball that sleeps late still ends the loop and fails on
    // the time below, which allows fewer than 200 steps.
    ASSERT_TRUE(StepUntil([&] { return ++steps, body.IsSleeping(); }, 500));
    // The sleep delay is 0.4 s; the ball needs about two seconds to stop rolling at this drag.
    EXPECT_LT(steps * Step, 4.0f);
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    Rigidbody& body = *Box("Box", {0.0f, 5.0f, 0.0f}).GetComponent<Rigidbody>();
    world->SyncTransforms();
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    // The velocity set just before gives Sleep something to clear; without it the zero check below
    // would prove nothing.
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    Steps(5);
    EXPECT_TRUE(body.IsSleeping()) << "gravity must not move a sleeping body";
    EXPECT_FLOAT_EQ(body.Position().y, 5.0f);

    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    Steps(5);
    EXPECT_LT(body.Position().y, 5.0f);

    // A force wakes it too.
    body.Sleep();
    // No step runs before the check, so the wake-up has to happen inside AddForce itself.
    body.AddForce({0.0f, 1.0f, 0.0f}, ForceMode::VelocityChange);
    EXPECT_FALSE(body.IsSleeping());
}

// The velocity after one step, for a given damping and step length, follows 1 / (1 + dt × d) —
// including strong damping that Bullet's own form cannot hold in a float.
TEST_F(RigidbodyTest, DampingScalesVelocityByOneOverOnePlusDtTimesDrag) {
    struct Case {
        float dt;
        float drag;
    };
    // With dt 0.02 and drag 400 the velocity falls from 3 to 3 / 9. Bullet's (1 − b)^dt would need
    // 1 − b = (1/9)^50, about 2e-48, which leaves b rounded to 1 in a float and the body stopped
    // dead.
    const Case cases[] = {{0.02f, 0.0f},        {0.02f, 0.5f},  {0.02f, 2.0f},  {0.01f, 5.0f},
                          {1.0f / 60.0f, 1.0f}, {0.02f, 10.0f}, {0.04f, 50.0f}, {0.02f, 400.0f}};
    Rigidbody& body = Floating(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " drag " << c.drag);
        // One body serves all cases, so its velocity is put back to 3 each time. Step length
        // changes between cases too: a damping value converted for an earlier dt would give the
        // wrong factor.
        body.SetVelocity({3.0f, 0.0f, 0.0f});
        body.SetDrag(c.drag);
        world->Step(c.dt);
        const double expected = 3.0 / (1.0 + static_cast<double>(c.dt) * c.drag);
        // The tolerance is relative, so the strongly damped cases are held to the same precision
        // as the weak ones.
        EXPECT_NEAR(body.Velocity().x, expected, expected * 2e-6);
    }
}

// The ball's damping is set anew before every step: each step uses the value set just before it.
TEST_F(RigidbodyTest, DampingChangedEveryStepAppliesEachStepsValue) {
    Rigidbody& body = Floating(1.0f);
    body.SetVelocity({4.0f, 0.0f, 0.0f});
    double expected = 4.0;
    for (int i = 0; i < 30; ++i) {
        // Drag climbs from 0 to 5.8. A body that lagged one step behind would miss the last
        // factor, 1 + 0.02 × 5.8 = 1.116, and end 11.6% too fast, far outside the tolerance.
        const float drag = 0.2f * static_cast<float>(i);
        body.SetDrag(drag);
        world->Step(Step);
        expected /= 1.0 + static_cast<double>(Step) * drag;
    }
    EXPECT_NEAR(body.Velocity().x, expected, expected * 1e-5);
}

TEST(DampingConversion, MatchesTheStepFactorOrHandsItOver) {
    for (float dt : {0.01f, 0.02f, 1.0f / 60.0f}) {
        for (float drag : {0.1f, 1.0f, 5.0f, 20.0f, 200.0f}) {
            // The conversion splits the wanted factor into a part for Bullet and a part applied
            // directly. Only their product is checked, so the point at which one hands over to the
            // other is free to change. For dt 0.02 and drag 200 the product must be 1 / 5.
            const auto converted = Engine::PhysicsDetail::ConvertDamping(drag, dt);
            const double wanted = 1.0 / (1.0 + static_cast<double>(dt) * drag);
            // What Bullet does with b: v *= (1 − b)^dt, in float.
            const double bullet = std::pow(1.0f - converted.bulletDamping, dt);
            EXPECT_NEAR(bullet * converted.directFactor, wanted, wanted * 1e-6) << dt << " " << drag;
        }
    }
    EXPECT_EQ(Engine::PhysicsDetail::ConvertDamping(0.0f, 0.02f).bulletDamping, 0.0f);
    // For a drag of −1 the formula would give 1 / 0.98 and speed the body up; the direct factor
    // has to stay exactly 1.
    EXPECT_EQ(Engine::PhysicsDetail::ConvertDamping(-1.0f, 0.02f).directFactor, 1.0f);
}

// Impulse and velocity change act at once; force and acceleration over the next step.
TEST_F(RigidbodyTest, ForceModesOnLightAndHeavyBodies) {
    struct Case {
        ForceMode mode;
        float mass;
        float expected;  // velocity after one 0.02 s step from rest, pushed with 4 along x
    };
    // Mass divides Impulse and Force but not the other two modes: a push of 4 on mass 4 gives 1
    // m/s as an impulse, 4 m/s as a velocity change and 0.02 m/s as a force over one step.
    const Case cases[] = {
        {ForceMode::Impulse, 1.0f, 4.0f},
        {ForceMode::Impulse, 4.0f, 1.0f},
        {ForceMode::VelocityChange, 1.0f, 4.0f},
        {ForceMode::VelocityChange, 4.0f, 4.0f},
        {ForceMode::Force, 1.0f, 4.0f * Step},
        {ForceMode::Force, 4.0f, 1.0f * Step},
        {ForceMode::Acceleration, 1.0f, 4.0f * Step},
        {ForceMode::Acceleration, 4.0f, 4.0f * Step},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " mass " << c.mass);
        Rigidbody& body = Floating(c.mass);
        body.AddForce({4.0f, 0.0f, 0.0f}, c.mode);
        if (c.mode == ForceMode::Impulse || c.mode == ForceMode::VelocityChange) {
            EXPECT_NEAR(body.Velocity().x, c.expected, 1e-5f) << "not at once";
        }
        world->Step(Step);
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-5f);
        // A force lasts one step only.
        world->Step(Step);
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-5f);
        // Each case puts its body at the same place, so the old one must be gone before the next
        // is created or the two would collide.
        Engine::Destroy(body.GameObject());
        scene->FlushDestroyed();
    }
}

TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyToTheRadius) {
    struct Case {
        float distance;
        float expectedSpeed;  // force 100, radius 4, mass 2, one 0.02 s step
    };
    // Strength is 100 × (1 − distance / 4), measured to the body's position and not to its
    // surface: at 1 m that is 75, and 75 / 2 × 0.02 = 0.75 m/s. The first case stays just off
    // zero, where the push would have no direction.
    const Case cases[] = {
        {0.0f + 1e-3f, 100.0f * (1.0f - 1e-3f / 4.0f) / 2.0f * Step},
        {1.0f, 75.0f / 2.0f * Step},
        {3.0f, 25.0f / 2.0f * Step},
        {4.0f, 0.0f},  // the edge
        {6.0f, 0.0f},  // outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance);
        Rigidbody& body = Floating(2.0f);
        const glm::vec3 center = body.Position() - glm::vec3(c.distance, 0.0f, 0.0f);
        body.AddExplosionForce(100.0f, center, 4.0f);
        world->Step(Step);
        EXPECT_NEAR(glm::length(body.Velocity()), c.expectedSpeed, 1e-4f);
        EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-6f);
        Engine::Destroy(body.GameObject());
        scene->FlushDestroyed();
    }
}

TEST_F(RigidbodyTest, ExplosionUpwardsModifierLiftsAndImpulseModeActsAtOnce) {
    Rigidbody& body = Floating(1.0f);
    const glm::vec3 center = body.Position() - glm::vec3(2.0f, 0.0f, 0.0f);
    // The modifier lowers the centre for the direction only. Strength still comes from the real
    // distance: 10 × (1 − 2 / 4) = 5. Measured from the lowered centre, 2.83 m away, it would be
    // about 2.9.
    body.AddExplosionForce(10.0f, center, 4.0f, 2.0f, ForceMode::Impulse);
    const glm::vec3 v = body.Velocity();
    EXPECT_NEAR(glm::length(v), 5.0f, 1e-4f);  // half the force at half the radius, mass 1
    EXPECT_NEAR(v.x, v.y, 1e-4f) << "lowered by 2 at a distance of 2: pushed at 45 degrees";
}

TEST_F(RigidbodyTest, KinematicBodyMovedByItsTransformPushesADynamicOne) {
    Floor();
    GameObject& pusher = Box("Pusher", {-2.0f, 0.5f, 0.0f});
    Rigidbody& kinematic = *pusher.GetComponent<Rigidbody>();
    kinematic.SetKinematic(true);
    GameObject& box = Box("Box", {0.0f, 0.5f, 0.0f});
    // Lets the box settle on the floor, so that its starting x is read at rest.
    Steps(30);
    const float start = box.Transform().Position().x;

    for (int i = 0; i < 40; ++i) {
        // 40 moves of 0.05 m carry the pusher from −2 to 0, at 2.5 m/s. The faces start 1 m apart,
        // so contact comes about halfway, and the box has to end near x = 1.
        pusher.Transform().SetPosition(pusher.Transform().Position() + glm::vec3(0.05f, 0.0f, 0.0f));
        world->SyncTransforms();
        world->Step(Step);
    }
    EXPECT_NEAR(pusher.Transform().Position().x, 0.0f, 1e-4f) << "a kinematic body stays where it is put";
    EXPECT_GT(box.Transform().Position().x, start + 0.9f);
    // Two unit boxes that just touch are 1 m apart; 0.95 leaves 5 cm for contact penetration.
    EXPECT_GT(box.Transform().Position().x, pusher.Transform().Position().x + 0.95f)
        << "pushed, not overlapped";
    EXPECT_FALSE(kinematic.IsSleeping());
}

TEST_F(RigidbodyTest, SwitchingKinematicAtRunTime) {
    Floor();
    // Two colliders off-centre: the centre of mass is not the object's origin.
    GameObject& piece = scene->CreateGameObject("Piece");
    piece.Transform().SetPosition({0.0f, 4.0f, 0.0f});
    Rigidbody& body = piece.AddComponent<Rigidbody>();
    piece.AddComponent<Engine::BoxCollider>(glm::vec3(1.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    GameObject& child = scene->CreateGameObject("Child", &piece.Transform());
    child.Transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    child.AddComponent<Engine::BoxCollider>();
    Steps(10);
    const float fallen = piece.Transform().Position().y;
    EXPECT_LT(fallen, 4.0f);

    body.SetKinematic(true);
    world->Step(Step);
    // The body's frame moved from the centre of mass to the origin: that is no motion.
    EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 1e-4f);
    Steps(20);
    // The height was read before the switch and is compared exactly, so neither the switch nor the
    // steps after it may write a changed position back.
    EXPECT_EQ(piece.Transform().Position().y, fallen) << "held where it was";
    EXPECT_FALSE(body.IsSleeping());

    // No WakeUp follows: the switch back alone must let the body fall again.
    body.SetKinematic(false);
    Steps(10);
    EXPECT_LT(piece.Transform().Position().y, fallen);
}

TEST_F(RigidbodyTest, WorldGravityReachesSleepingBodiesToo) {
    Rigidbody& body = *Box("Box", {0.0f, 10.0f, 0.0f}).GetComponent<Rigidbody>();
    world->SyncTransforms();
    // Bullet's own setGravity hands the new value only to active bodies. One asleep at that moment
    // would wake with the old pull, which the upward gravity here makes plain.
    body.Sleep();
    world->SetGravity({0.0f, 5.0f, 0.0f});
    EXPECT_EQ(world->Gravity(), glm::vec3(0.0f, 5.0f, 0.0f));
    body.WakeUp();
    world->Step(Step);
    EXPECT_NEAR(body.Velocity().y, 5.0f * Step, 1e-5f);
}

TEST_F(RigidbodyTest, MovePositionOfAKinematicBodyMovesItsTransformAfterTheStep) {
    GameObject& piece = Box("Piece", {0.0f, 1.0f, 0.0f});
    Rigidbody& body = *piece.GetComponent<Rigidbody>();
    body.SetKinematic(true);
    world->SyncTransforms();
    body.MovePosition({1.0f, 1.0f, 0.0f});
    // MovePosition only sets a target; the transform must not change until the step has run.
    EXPECT_EQ(piece.Transform().Position(), glm::vec3(0.0f, 1.0f, 0.0f));
    world->Step(Step);
    EXPECT_NEAR(piece.Transform().Position().x, 1.0f, 1e-5f);
    // The move counts as motion, 1 m in 0.02 s or 50 m/s, unlike the teleport by SetPosition in
    // the next test.
    EXPECT_NEAR(body.Velocity().x, 1.0f / Step, 1e-2f) << "moved over one step";
}

TEST_F(RigidbodyTest, SetPositionTeleportsBodyAndTransformKeepingVelocity) {
    GameObject& box = Box("Box", {0.0f, 5.0f, 0.0f});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    world->SyncTransforms();
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    body.SetPosition({10.0f, 5.0f, 0.0f});
    // Checked before a step: SetPosition writes the transform at once. The step then adds just 1
    // m/s × 0.02 s, so the 10 m jump has not turned into velocity.
    EXPECT_EQ(box.Transform().Position(), glm::vec3(10.0f, 5.0f, 0.0f));
    world->Step(Step);
    EXPECT_NEAR(box.Transform().Position().x, 10.0f + Step, 1e-5f);
}

TEST_F(RigidbodyTest, TransformMovedByGameCodeTeleportsADynamicBody) {
    GameObject& box = Box("Box", {0.0f, 5.0f, 0.0f});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    world->SyncTransforms();
    // Put to sleep first, so that only the transform change can wake it.
    body.Sleep();
    box.Transform().SetPosition({3.0f, 8.0f, 0.0f});
    world->Step(Step);
    EXPECT_NEAR(body.Position().x, 3.0f, 1e-5f);
    EXPECT_LT(body.Position().y, 8.0f) << "a moved body wakes up";
}

TEST_F(RigidbodyTest, SolverIterationsOfTheMostDemandingAwakeBodyDriveTheStep) {
    Rigidbody& plain = *Box("Plain", {0.0f, 5.0f, 0.0f}).GetComponent<Rigidbody>();
    Rigidbody& demanding = *Box("Demanding", {5.0f, 5.0f, 0.0f}).GetComponent<Rigidbody>();
    demanding.SetSolverIterations(20);
    world->Step(Step);
    EXPECT_EQ(world->SolverIterationsOfLastStep(), 20);

    demanding.Sleep();
    world->Step(Step);
    EXPECT_EQ(world->SolverIterationsOfLastStep(), 6) << "only awake bodies count";

    plain.SetSolverIterations(2);
    world->Step(Step);
    EXPECT_EQ(world->SolverIterationsOfLastStep(), 2) << "the largest among the awake, not the default";

    plain.Sleep();
    world->Step(Step);
    // With no awake body left to ask, the step falls back on the world's default.
    EXPECT_EQ(world->SolverIterationsOfLastStep(), world->Settings().defaultSolverIterations);
}

TEST_F(RigidbodyTest, SettingsAreKeptWhileUnregisteredAndCopiedIntoClones) {
    Engine::Scene templates("Templates", Engine::SceneKind::Templates);
    GameObject& original = templates.CreateGameObject("Template");
    Engine::RigidbodySettings settings;
    settings.mass = 3.0f;
    settings.drag = 0.7f;
    Rigidbody& body = original.AddComponent<Rigidbody>(settings);
    original.AddComponent<Engine::BoxCollider>(glm::vec3(2.0f));
    body.SetVelocity({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(body.Velocity(), glm::vec3(1.0f, 2.0f, 3.0f));
    // Had this impulse been stored, it would add 100 / 3 m/s to x and show up in the clone's
    // velocity below.
    body.AddForce({100.0f, 0.0f, 0.0f}, ForceMode::Impulse);  // ignored: not in a world

    GameObject& clone = scene->Instantiate(original, nullptr, {0.0f, 20.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    Rigidbody& cloned = *clone.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(cloned.Mass(), 3.0f);
    EXPECT_FLOAT_EQ(cloned.Drag(), 0.7f);
    EXPECT_EQ(cloned.Velocity(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(clone.GetComponent<Engine::BoxCollider>()->Size(), glm::vec3(2.0f));
    world->Step(Step);
    EXPECT_GT(clone.Transform().Position().x, 0.0f);
    // Only the clone counts; the template lives in a scene this world does not simulate.
    EXPECT_EQ(world->BodyCount(), 1u);
}

}  // namespace
