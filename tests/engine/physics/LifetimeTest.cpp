/*
 * Tests how physics worlds, scenes and their components come and go: destroyed in either order,
 * created late, doubled, disabled in mid run, or misused from inside a callback. The
 * PhysicsLifetime tests build their own scene and world, because the order of doing so is what
 * they test; the CallbackSafety tests take both from the fixture, together with its log. Where a
 * warning or an error is expected, the LogCapture is made first, so that it is listening when the
 * message comes.
 */
#include "PhysicsFixture.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace {

using Engine::BoxCollider;
using Engine::GameObject;
using Engine::PhysicsWorld;
using Engine::Rigidbody;
using Engine::Scene;
using PhysicsTesting::PhysicsFixture;
using PhysicsTesting::Step;
using testing::ElementsAre;

// Needs only a scene, so it also serves where no world exists yet or where there are two.
GameObject& AddBox(Scene& scene, const std::string& name, const glm::vec3& position) {
    GameObject& box = scene.CreateGameObject(name);
    box.Transform().SetPosition(position);
    box.AddComponent<Rigidbody>();
    box.AddComponent<BoxCollider>();
    return box;
}

// Either may go first; nothing dangles either way (AddressSanitizer watches).
TEST(PhysicsLifetime, WorldDestroyedBeforeOrAfterItsScene) {
    {
        auto scene = std::make_unique<Scene>("WorldFirst");
        auto world = std::make_unique<PhysicsWorld>(*scene);
        GameObject& box = AddBox(*scene, "Box", {0.0f, 1.0f, 0.0f});
        world->Step(Step);
        world.reset();
        // The box has outlived its world here, so its collider must answer null and not keep the
        // old pointer.
        EXPECT_EQ(box.GetComponent<BoxCollider>()->World(), nullptr);
        // Deactivating, pushing and destroying all concern a body in a world; with the world gone
        // each must simply do nothing to it.
        box.SetActive(false);
        box.GetComponent<Rigidbody>()->AddForce({1.0f, 0.0f, 0.0f});
        Engine::Destroy(box);
        scene->FlushDestroyed();
    }
    {
        auto scene = std::make_unique<Scene>("SceneFirst");
        auto world = std::make_unique<PhysicsWorld>(*scene);
        AddBox(*scene, "Box", {0.0f, 1.0f, 0.0f});
        world->Step(Step);
        scene.reset();
        // The world has let go of the bodies when its scene ended, and the step below must cope
        // with having no scene.
        EXPECT_EQ(world->BodyCount(), 0u);
        world->Step(Step);
        // Often at the same address as the old one: the old world must not claim it.
        auto next = std::make_unique<Scene>("Next");
        EXPECT_EQ(PhysicsWorld::Of(*next), nullptr);
    }
}

// The boxes are made before any world. The world then takes in the two active ones at once, and
// the third only when it is switched on, hence 2 bodies and later 3.
TEST(PhysicsLifetime, AWorldCreatedLaterAdoptsTheActiveComponents) {
    Testing::LogCapture capture;
    Scene scene("Late");
    GameObject& box = AddBox(scene, "Box", {0.0f, 1.0f, 0.0f});
    GameObject& off = AddBox(scene, "Off", {3.0f, 1.0f, 0.0f});
    off.SetActive(false);
    AddBox(scene, "Other", {6.0f, 1.0f, 0.0f});
    // Three boxes with two components each have been added by now, yet only one warning may
    // appear.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1) << "the missing world is mentioned once";

    PhysicsWorld world(scene);
    world.Step(Step);
    EXPECT_EQ(world.BodyCount(), 2u);
    EXPECT_LT(box.Transform().Position().y, 1.0f);
    // Compared exactly, since nothing may write to an inactive object; one step is already enough
    // to lower the active box.
    EXPECT_EQ(off.Transform().Position().y, 1.0f);
    off.SetActive(true);
    world.Step(Step);
    EXPECT_EQ(world.BodyCount(), 3u);
}

// A second world on the same scene logs an error instead of throwing, and the scene keeps
// answering with the first.
TEST(PhysicsLifetime, OneWorldPerScene) {
    Testing::LogCapture capture;
    Scene scene("Crowded");
    PhysicsWorld first(scene);
    PhysicsWorld second(scene);
    EXPECT_EQ(PhysicsWorld::Of(scene), &first);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "scene \"Crowded\" already has a physics world; this one stays empty"));
    // Added after both worlds exist and followed by a step of each, so a second world that took
    // bodies would show it in its count.
    AddBox(scene, "Box", {0.0f, 0.0f, 0.0f});
    first.Step(Step);
    second.Step(Step);
    EXPECT_EQ(first.BodyCount(), 1u);
    EXPECT_EQ(second.BodyCount(), 0u);
}

class CallbackSafety : public PhysicsFixture {};

TEST_F(CallbackSafety, StepAndResetFromACallbackAreRefusedAndAThrowingListenerIsLogged) {
    Testing::LogCapture capture;
    GameObject& floor = Floor();
    PhysicsTesting::Recorder& recorder = Listen(floor);
    // The floor's top is at y = 0 and the box is 1 m high, so at y = 0.5 it touches from the start
    // and the first step already reports the contact.
    Box("Box", {0.0f, 0.5f, 0.0f});
    recorder.onCollisionEnter = [&](const Engine::Collision&) {
        world->Step(Step);
        world->Reset();
        // Reached only if the two refused calls above return normally. The world has to catch it,
        // or it would leave the outer Step and end the test.
        throw std::runtime_error("boom");
    };
    world->Step(Step);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "PhysicsWorld::Step was called from a physics callback; ignored"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "PhysicsWorld::Reset was called from a physics callback; ignored"));
    EXPECT_TRUE(capture.ContainsSubstring("on \"Floor\" failed in a physics callback: boom"));
    // The refused inner step is not counted: only the outer one is.
    EXPECT_EQ(world->StepCount(), 1u);
    world->Step(Step);
    EXPECT_EQ(world->StepCount(), 2u) << "the world steps on after the failure";
    // Zero and negative durations are ignored and not counted, so the count stays at 2.
    world->Step(0.0f);
    world->Step(-1.0f);
    EXPECT_EQ(world->StepCount(), 2u);
    EXPECT_TRUE(capture.ContainsSubstring("a physics step of 0 s was ignored"));
}

// A trigger on a body moves with it and reports what the body passes through, to the body's object.
TEST_F(CallbackSafety, ATriggerCarriedByABodyFollowsIt) {
    GameObject& carrier = scene->CreateGameObject("Carrier");
    carrier.Transform().SetPosition({0.0f, 5.0f, 0.0f});
    carrier.AddComponent<Rigidbody>().SetUseGravity(false);
    GameObject& sensor = scene->CreateGameObject("Sensor", &carrier.Transform());
    sensor.AddComponent<Engine::SphereCollider>(0.5f).SetTrigger(true);
    // Listens on the carrier although the collider sits on its child: the event has to reach the
    // object with the rigidbody.
    Listen(carrier);
    GameObject& post = scene->CreateGameObject("Post");
    post.Transform().SetPosition({4.0f, 5.0f, 0.0f});
    post.AddComponent<BoxCollider>();

    carrier.GetComponent<Rigidbody>()->SetVelocity({5.0f, 0.0f, 0.0f});
    // 60 steps of 0.02 s are 1.2 s, which at 5 m/s is 6 m: past the post at x = 4, so both the
    // enter and the exit fall within the run.
    Steps(60);
    const std::vector<std::string> lines = TakeLog();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Carrier TriggerEnter Post");
    EXPECT_EQ(lines.back(), "Carrier TriggerExit Post");
    EXPECT_NEAR(carrier.Transform().Position().x, 6.0f, 1e-3f) << "the trigger pushes nothing";
}

TEST_F(CallbackSafety, DisablingARigidbodyLeavesItsCollidersStatic) {
    GameObject& box = Box("Box", {0.0f, 3.0f, 0.0f});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    world->Step(Step);
    EXPECT_EQ(box.GetComponent<BoxCollider>()->AttachedRigidbody(), &body);
    // Only disabled, not removed, so the reference stays valid for enabling it again below.
    body.SetEnabled(false);
    EXPECT_EQ(box.GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
    const float y = box.Transform().Position().y;
    Steps(10);
    // Exact, as a static box does not move at all; there is no floor here that could hold it up
    // instead.
    EXPECT_EQ(box.Transform().Position().y, y);
    // Something dropped on it now lands on a static box.
    GameObject& ball = Ball("Ball", {0.0f, 5.0f, 0.0f});
    Steps(80);
    // Half the box (0.5 m) plus the ball's radius (0.5 m) puts the ball's centre 1 m above the
    // box's.
    EXPECT_NEAR(ball.Transform().Position().y, y + 1.0f, 0.03f);
    body.SetEnabled(true);
    Steps(5);
    EXPECT_LT(box.Transform().Position().y, y) << "moving again";
}

}  // namespace
