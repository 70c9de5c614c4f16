/*
 * Checks three pieces that change the speed of bodies touching them: a wall that scales it when a
 * body leaves, a zone that multiplies it at each step, and a booster that adds a push along its
 * own forward. All take one set of parameters for ordinary objects and another for the ball, and
 * share a configuration whose limit caps them when they speed a body up. A body enters a zone
 * during one world step and is acted on from the next, so the tests allow for that first step in
 * their numbers.
 */
#include "game/Objects/BounceWall.h"
#include "game/Objects/ContinuousAccelerationZone.h"
#include "game/Objects/ContinuousBoosterZone.h"
#include "game/Objects/TouchedColor.h"

#include "engine/core/LayerRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Level/ColorPropagationConfig.h"
#include "game/Level/PhysicConfig.h"
#include "game/Runtime/GameScene.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace {

// The limit of 20 is the cap behind the expected speeds in the tests below.
PhysicConfig MakeConfig() {
    PhysicConfigSettings settings;
    settings.maxVelocity = 20.0f;
    settings.explosionLifetime = 1;
    return PhysicConfig(settings);
}

// Bodies in a world without gravity, so that only the pieces under test change their speeds.
class BounceAndZonesTest : public testing::Test {
protected:
    BounceAndZonesTest() {
        // Must come before the first ball is made, because Body looks up the player layer by its
        // name.
        GameScene::RegisterLayers(Engine::LayerRegistry::Shared());
        world.SetGravity(glm::vec3(0.0f));
    }

    // With player set, the body gets the layer and the tag of the ball, and the pieces then use
    // their player parameters for it. The position is set before the collider and the rigidbody
    // are added, so the body starts out in the right place.
    Engine::Rigidbody& Body(const char* name, const glm::vec3& position, const glm::vec3& velocity,
                            bool player = false) {
        Engine::GameObject& object = scene.CreateGameObject(name);
        object.Transform().SetPosition(position);
        if (player) {
            object.SetLayer(Engine::LayerRegistry::Shared().NameToLayer(GameScene::PlayerLayer));
            object.SetTag("Player");
        }
        object.AddComponent<Engine::SphereCollider>(0.25f);
        Engine::RigidbodySettings settings;
        settings.angularDrag = 0.0f;
        auto& body = object.AddComponent<Engine::Rigidbody>(settings);
        body.SetVelocity(velocity);
        return body;
    }
    // Builds a trigger box large enough that the bodies of these tests start inside it and enter
    // on the first step. The first set of parameters is for ordinary objects and the second for
    // the ball.
    template <typename Zone, typename Params>
    Zone& AddZone(const Params& objects, const Params& players, std::vector<TouchedColor*> colors = {}) {
        Engine::GameObject& object = scene.CreateGameObject("zone");
        object.AddComponent<Engine::BoxCollider>(glm::vec3(100.0f)).SetTrigger(true);
        return object.AddComponent<Zone>(&config, objects, players, std::move(colors));
    }
    static float Speed(const Engine::Rigidbody& body) { return glm::length(body.Velocity()); }

    // Declared before the scene, because walls and zones are given its address. Members are
    // destroyed in reverse order, so the configuration outlasts them.
    PhysicConfig config = MakeConfig();
    Engine::Scene scene{"objects"};
    Engine::PhysicsWorld world{scene};
};

TEST_F(BounceAndZonesTest, BounceWallScalesTheSpeedOfWhatLeavesItUnlessTheFactorIsAlmostOne) {
    struct Case {
        const char* name;
        float objectForce;
        float playerForce;
        bool isPlayer;
        float speedBefore;
        float speedAfter;
    };
    // Factors 0.0005 away from one leave the speed alone. 18 x 1.5 = 27 is cut to 20, yet 30 x 0.9
    // = 27 stays, because the limit applies only when the wall speeds a body up. The ball gets 8 x
    // 0.25 = 2 from its own factor and ignores the 1.5.
    const Case cases[] = {
        {"just above one", 1.0005f, 3.0f, false, 10.0f, 10.0f},
        {"just below one", 0.9995f, 3.0f, false, 10.0f, 10.0f},
        {"exactly one", 1.0f, 3.0f, false, 10.0f, 10.0f},
        {"a half more", 1.5f, 3.0f, false, 10.0f, 15.0f},
        {"a half more, capped", 1.5f, 3.0f, false, 18.0f, 20.0f},
        {"slowing down", 0.5f, 3.0f, false, 10.0f, 5.0f},
        {"slowing is not capped", 0.9f, 3.0f, false, 30.0f, 27.0f},
        {"the ball uses its own factor", 1.5f, 0.25f, true, 8.0f, 2.0f},
    };
    for (const Case& c : cases) {
        Engine::GameObject& wallObject = scene.CreateGameObject("wall");
        auto& wall = wallObject.AddComponent<BounceWall>(&config, c.objectForce, c.playerForce);
        Engine::Rigidbody& body = Body("body", {0, 0, 0}, {0.0f, 0.0f, c.speedBefore}, c.isPlayer);
        world.SyncTransforms();
        // The contact is filled in by hand with the body and its object, so the wall's exit
        // handler is checked alone, without a simulated collision.
        Engine::Collision contact;
        contact.rigidbody = &body;
        contact.gameObject = &body.GameObject();
        wall.OnCollisionExit(contact);
        EXPECT_NEAR(Speed(body), c.speedAfter, 1e-4f) << c.name;
        EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-6f) << c.name;
        scene.Destroy(wallObject);
        scene.Destroy(body.GameObject());
        // Removes both objects now, so that the next case does not meet the previous wall and body
        // at the same spot.
        scene.FlushDestroyed();
    }
}

TEST_F(BounceAndZonesTest, BounceWallActsWhenARealContactEnds) {
    // The first run uses a factor of 1 and measures the plain rebound; the second repeats it with
    // 1.8. Comparing the two leaves out whatever speed the collision itself costs.
    float speeds[2] = {0.0f, 0.0f};
    for (int run = 0; run < 2; ++run) {
        Engine::GameObject& wallObject = scene.CreateGameObject("wall");
        wallObject.Transform().SetPosition({0.0f, 0.0f, 3.0f});
        wallObject.AddComponent<Engine::BoxCollider>(glm::vec3(4.0f, 4.0f, 1.0f)).SetMaterial({0.0f, 1.0f});
        wallObject.AddComponent<BounceWall>(&config, 1.0f, run == 0 ? 1.0f : 1.8f);
        Engine::Rigidbody& ball = Body("ball", {0, 0, 0}, {0.0f, 0.0f, 8.0f}, true);
        ball.GameObject().GetComponent<Engine::SphereCollider>()->SetMaterial({0.0f, 1.0f});
        // At 8 units per second the ball could cover 9.6 units in these 1.2 seconds, enough to
        // reach the wall at z = 3 and turn back.
        for (int step = 0; step < 60; ++step)
            world.Step(0.02f);
        speeds[run] = Speed(ball);
        EXPECT_LT(ball.Velocity().z, 0.0f);  // came back
        scene.Destroy(wallObject);
        scene.Destroy(ball.GameObject());
        scene.FlushDestroyed();
        // One step with both objects gone lets the world take note of their removal before the
        // second pair appears.
        world.Step(0.02f);
    }
    // A rebound at the full 8 would give 14.4, so the limit of 20 is not expected to come into
    // play here.
    EXPECT_NEAR(speeds[1], std::min(speeds[0] * 1.8f, 20.0f), 0.05f);
}

TEST_F(BounceAndZonesTest, AccelerationZoneHalvesFastBodiesAndRaisesSlowOnesToTheMinimum) {
    ContinuousAccelerationZone::Params objects{true, 0.5f, 2.0f};
    AddZone<ContinuousAccelerationZone>(objects, ContinuousAccelerationZone::Params{});
    Engine::Rigidbody& body = Body("body", {0, 0, 0}, {0.0f, 0.0f, 8.0f});
    world.Step(0.02f);  // enters
    std::vector<float> speeds;
    for (int step = 0; step < 5; ++step) {
        world.Step(0.02f);
        speeds.push_back(Speed(body));
    }
    // The speed halves from 8 to 4, 2 and 1. Then 1 is below the minimum of 2, so the next step
    // raises it to 2 instead of halving it, and the one after halves it again. The minimum is
    // compared with the speed before the factor is applied, which is why the speed can still drop
    // to 1.
    const std::vector<float> expected = {4.0f, 2.0f, 1.0f, 2.0f, 1.0f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(speeds[i], expected[i], 1e-4f) << i;
    EXPECT_NEAR(glm::normalize(body.Velocity()).z, 1.0f, 1e-5f);  // same direction
}

TEST_F(BounceAndZonesTest, AccelerationZoneSpeedsUpUpToTheLimitAndLeavesTheBallToItsOwnParameters) {
    ContinuousAccelerationZone::Params objects{true, 2.0f, 0.0f};
    // The ball's set has the same factor of 2 but is switched off, so a ball taken for an ordinary
    // object would show up as a higher speed.
    ContinuousAccelerationZone::Params players{false, 2.0f, 0.0f};
    AddZone<ContinuousAccelerationZone>(objects, players);
    Engine::Rigidbody& body = Body("body", {0, 0, 0}, {3.0f, 0.0f, 0.0f});
    Engine::Rigidbody& ball = Body("ball", {0, 0, 5}, {3.0f, 0.0f, 0.0f}, true);
    // The first step is used for entering and the other four act. The last of them starts from the
    // capped speed and shows that it stays at 20.
    for (int step = 0; step < 5; ++step)
        world.Step(0.02f);
    EXPECT_NEAR(Speed(body), 20.0f, 1e-4f);  // 3, 6, 12, 24 → capped at 20
    EXPECT_NEAR(Speed(ball), 3.0f, 1e-4f);
}

TEST_F(BounceAndZonesTest, ZonesIgnoreFactorsWithinAThousandthOfOne) {
    struct Case {
        const char* name;
        bool apply;
        float force;
        float minSpeed;
        bool acts;
    };
    // A factor just above one is skipped unless a minimum speed gives the zone something to do,
    // while one just below is skipped even with a minimum. A factor of exactly one is not skipped.
    // These cases differ on purpose in the table, so a single tolerance check would not satisfy
    // it.
    const Case acceleration[] = {
        {"not applied", false, 2.0f, 0.0f, false},
        {"just above one, no minimum", true, 1.0005f, 0.0f, false},
        {"just above one, with a minimum", true, 1.0005f, 1.0f, true},
        {"just below one", true, 0.9995f, 5.0f, false},
        {"exactly one", true, 1.0f, 0.0f, true},
        {"a real factor", true, 0.5f, 0.0f, true},
    };
    for (const Case& c : acceleration) {
        auto& zone = AddZone<ContinuousAccelerationZone>(
            ContinuousAccelerationZone::Params{c.apply, c.force, c.minSpeed},
            ContinuousAccelerationZone::Params{});
        Engine::Rigidbody& body = Body("body", {0, 0, 0}, {1.0f, 0.0f, 0.0f});
        world.Step(0.02f);
        // A zone that has nothing to do does not take the body in at all, so the number of targets
        // tells whether it acts.
        EXPECT_EQ(zone.ObjectTargets().Size(), c.acts ? 1u : 0u) << c.name;
        // The zone must go before the next case, or the new body would enter two zones at once.
        scene.Destroy(zone.GameObject());
        scene.Destroy(body.GameObject());
        scene.FlushDestroyed();
    }
    const Case booster[] = {
        {"not applied", false, 2.0f, 0.0f, false},
        {"just above one", true, 1.0005f, 0.0f, false},
        {"just below one", true, 0.9995f, 0.0f, false},
        {"a push", true, 3.0f, 0.0f, true},
    };
    // The booster has no minimum speed, so that column is not passed on, and just above one is
    // skipped without exception.
    for (const Case& c : booster) {
        auto& zone = AddZone<ContinuousBoosterZone>(ContinuousBoosterZone::Params{c.apply, c.force},
                                                    ContinuousBoosterZone::Params{});
        Engine::Rigidbody& body = Body("body", {0, 0, 0}, {1.0f, 0.0f, 0.0f});
        world.Step(0.02f);
        EXPECT_EQ(zone.ObjectTargets().Size(), c.acts ? 1u : 0u) << c.name;
        scene.Destroy(zone.GameObject());
        scene.Destroy(body.GameObject());
        scene.FlushDestroyed();
    }
}

TEST_F(BounceAndZonesTest, BoosterPushesAlongItsForwardEveryStepUpToTheLimit) {
    auto& zone = AddZone<ContinuousBoosterZone>(ContinuousBoosterZone::Params{true, 3.0f},
                                                ContinuousBoosterZone::Params{true, 1.5f});
    zone.Transform().SetRotation(Engine::Transform::EulerToQuaternion({0.0f, 90.0f, 0.0f}));  // forward +x
    Engine::Rigidbody& body = Body("body", {0, 0, 0}, {0.0f, 0.0f, 0.0f});
    body.SetMass(5.0f);  // a velocity change: the mass does not matter
    Engine::Rigidbody& ball = Body("ball", {0, 0, 5}, {0.0f, 0.0f, 0.0f}, true);
    world.Step(0.02f);  // enter
    for (int step = 0; step < 3; ++step)
        world.Step(0.02f);
    // Three acting steps add 3 each to the body and 1.5 each to the ball. A push that depended on
    // mass would give the body of mass 5 a different speed.
    EXPECT_NEAR(body.Velocity().x, 9.0f, 1e-4f);
    EXPECT_NEAR(ball.Velocity().x, 4.5f, 1e-4f);
    for (int step = 0; step < 10; ++step)
        world.Step(0.02f);
    // Thirteen pushes of 3 would add up to 39 without the limit.
    EXPECT_NEAR(Speed(body), 20.0f, 1e-4f);
}

TEST_F(BounceAndZonesTest, TheBallInsideAZoneFlashesItsColoursAndLeavingForgetsTheBody) {
    ColorPropagationSettings colorSettings;
    colorSettings.highlightTiming = {0.5f, 0.5f};
    ColorPropagationConfig colors(colorSettings);
    Engine::GameObject& lamp = scene.CreateGameObject("lamp");
    auto& flash = lamp.AddComponent<TouchedColor>(&colors, 0.3f);
    // The lamp stands apart from the zone and flashes only because its component is in the zone's
    // list. Only the ball's parameters are filled in, since it is the ball's entry that is tested.
    auto& zone = AddZone<ContinuousAccelerationZone>(ContinuousAccelerationZone::Params{},
                                                     ContinuousAccelerationZone::Params{true, 0.9f, 0.0f},
                                                     std::vector<TouchedColor*>{&flash});
    Engine::Rigidbody& ball = Body("ball", {0, 0, 0}, {1.0f, 0.0f, 0.0f}, true);
    world.Step(0.02f);
    EXPECT_EQ(zone.PlayerTargets().Size(), 1u);
    EXPECT_TRUE(flash.Enabled());
    EXPECT_FLOAT_EQ(flash.WaitTime(), 0.3f);  // forced: waits its delay

    // The ball is switched off where it stands, not moved out. The next step must still drop it
    // from the targets, or the zone would go on holding a body that no longer takes part.
    ball.GameObject().SetActive(false);
    world.Step(0.02f);
    EXPECT_EQ(zone.PlayerTargets().Size(), 0u);
}

TEST_F(BounceAndZonesTest, ABodyEnteringTwiceIsReportedOnceAndKeepsItsFirstEntry) {
    Testing::LogCapture log;
    auto& zone = AddZone<ContinuousAccelerationZone>(ContinuousAccelerationZone::Params{true, 0.5f, 0.0f},
                                                     ContinuousAccelerationZone::Params{});
    Engine::Rigidbody& body = Body("body", {0, 0, 0}, {1.0f, 0.0f, 0.0f});
    world.Step(0.02f);
    // The world step has already reported this collider, so the call by hand is a second entry.
    // The zone logs a warning and keeps a single target; a second one would apply the factor twice
    // per step.
    zone.OnTriggerEnter(*body.GameObject().GetComponent<Engine::SphereCollider>());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "already known gameobject ???"));
    EXPECT_EQ(zone.ObjectTargets().Size(), 1u);
}

}  // namespace
