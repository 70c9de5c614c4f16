/*
 * Tests the ball from drag to rest: the launch vector, the aiming display, launching, leaving the
 * platform, moving to the next one and the effects that follow the body. Drags are passed in as
 * press, move and release records through SetLaunchData. A launch uses up a ball and turns
 * dragging off until the ball is reinitialised. Some tests call the collision and trigger handlers
 * directly, others run frames of real physics; session state carries on within a test, so expected
 * counts depend on the order of the calls.
 */
#include "../Runtime/RuntimeFixture.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/Player/FakeRotationBasedOnRigidBody.h"
#include "game/Player/SphereWithMaterialPropertyBlock.h"
#include "game/Player/TouchZoneMarker.h"
#include "game/Runtime/CameraBumpAnimation.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using namespace RuntimeTesting;

class PlayerBehaviourTest : public RuntimeFixture {
protected:
    PlayerBehaviourTest() {
        auto platform = SquarePlatform();
        platform->objects.push_back(Place("Box", {6.0f, 0.5f, 6.0f}));
        Load({platform});
    }
    // Start and current point are in reference units; the screen start is in pixels, twice as
    // large. Mind the order of the flags, end before start: "false, true" is a press, a single
    // "true" is a release and no flags mean a move.
    static LaunchData Drag(const glm::vec2& start, const glm::vec2& current, bool isEnd = false,
                           bool isStart = false) {
        return LaunchData(start, start * 2.0f, current, nullptr, isEnd, isStart);
    }
    // A bare object with a tag and no collider. Contacts with it come only from calling the
    // collision handlers by hand.
    Engine::GameObject& FloorPiece(const char* name, const char* tag) {
        Engine::GameObject& object = Scene().CreateGameObject(name);
        object.SetTag(tag);
        return object;
    }
};

TEST_F(PlayerBehaviourTest, LaunchVectorIsTheDragReversedScaledClampedAndOnTheGround) {
    // The drag's y becomes the launch's z. For (60, 80), reversing and scaling by 0.05 gives (-3,
    // 0, -4). For (-600, -800) the scaled length is 50, so it is shortened to 20 with its
    // direction kept: (12, 0, 16). A drag of 19 gives 0.95, under the minimum of 1, and the result
    // is zero rather than being raised to 1.
    struct Case {
        const char* name;
        glm::vec2 drag;  // from the start to the current point, reference units
        bool isStart;
        glm::vec3 expected;
    };
    // Drag scale 0.05, forces from 1 to 20.
    const Case cases[] = {
        {"press record", {0.0f, -100.0f}, true, {0, 0, 0}},
        {"pull back", {0.0f, -100.0f}, false, {0, 0, 5}},
        {"pull to the side", {60.0f, 80.0f}, false, {-3, 0, -4}},
        {"shorter than the minimum", {0.0f, -19.0f}, false, {0, 0, 0}},
        {"longer than the maximum", {0.0f, -1000.0f}, false, {0, 0, 20}},
        {"long diagonal", {-600.0f, -800.0f}, false, {12, 0, 16}},
    };
    for (const Case& c : cases) {
        const glm::vec2 start(400.0f, 300.0f);
        const glm::vec3 v = Ball().GetLaunchVector(Drag(start, start + c.drag, false, c.isStart));
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.name;
        // Compared exactly: the launch must not lift the ball at all.
        EXPECT_EQ(v.y, 0.0f) << c.name;
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.name;
    }
}

TEST_F(PlayerBehaviourTest, AShortDragShowsNothingAndLaunchesNothing) {
    const glm::vec2 start(400.0f, 300.0f);
    Ball().SetLaunchData(Drag(start, start, false, true));
    EXPECT_TRUE(game->TouchZone().IsShown());
    EXPECT_EQ(game->TouchZone().AnchoredPosition(), start * 2.0f);  // the screen start, in pixels
    // 15 units scale to 0.75, below the minimum force, so there is no launch to show and the arrow
    // stays hidden.
    Ball().SetLaunchData(Drag(start, start + glm::vec2(0.0f, -15.0f)));
    EXPECT_FALSE(game->Visualization().GameObject().ActiveSelf());
    Ball().SetLaunchData(Drag(start, start + glm::vec2(0.0f, -15.0f), true));
    EXPECT_FALSE(game->TouchZone().IsShown());
    // The release ends the touch but not the turn: dragging stays on and no ball is used up, so
    // the player can try again.
    EXPECT_TRUE(Ball().DragEnabled());
    EXPECT_FALSE(Spawner().Launched());
    EXPECT_EQ(Spawner().NbBalls(), 3);
}

TEST_F(PlayerBehaviourTest, AimingShowsTheArrowAlongTheLaunchAndTheReleaseLaunchesAtMostTheMaximum) {
    const glm::vec2 start(400.0f, 300.0f);
    Ball().SetLaunchData(Drag(start, start, false, true));
    // Scales to 150 on each axis, far above the maximum, so both the arrow and the launch below
    // work with a force of 20.
    Ball().SetLaunchData(Drag(start, start + glm::vec2(-3000.0f, -3000.0f)));
    Engine::Transform& arrow = game->Visualization();
    ASSERT_TRUE(arrow.GameObject().ActiveSelf());
    // At the maximum the strength ratio is 1: width 1, length 3 with the scene's curves.
    EXPECT_NEAR(arrow.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(arrow.LocalScale().y, 1.0f);
    EXPECT_NEAR(arrow.LocalScale().z, 3.0f, 1e-4f);
    // The arrow points along its local z axis. A pull back to the lower left must turn it halfway
    // between x and z, where both parts are sqrt(0.5).
    const glm::vec3 forward = arrow.LocalRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);

    Ball().SetLaunchData(Drag(start, start + glm::vec2(-3000.0f, -3000.0f), true));
    EXPECT_FALSE(arrow.GameObject().ActiveSelf());
    EXPECT_FALSE(game->TouchZone().IsShown());
    // Dragging is switched off by the launch itself, and this is what keeps the later records from
    // having any effect.
    EXPECT_FALSE(Ball().DragEnabled());
    EXPECT_TRUE(Spawner().Launched());
    EXPECT_EQ(Ball().RigidBody()->SolverIterations(), 10);
    EXPECT_TRUE(game->TrailEffect().IsPlaying());
    // An impulse of exactly 20 on a body of mass 1.
    EXPECT_NEAR(glm::length(Ball().RigidBody()->Velocity()), 20.0f, 1e-3f);

    // Records after the launch are ignored until the next ball.
    Ball().SetLaunchData(Drag(start, start, false, true));
    Ball().SetLaunchData(Drag(start, start + glm::vec2(0.0f, -200.0f), true));
    EXPECT_FALSE(game->TouchZone().IsShown());
    // Still 2, one less than the 3 at the start: the second release did not use up another ball.
    EXPECT_EQ(Spawner().NbBalls(), 2);
}

TEST_F(PlayerBehaviourTest, ADragTowardsTheTargetAsksToPullBackInsteadOfThrowingTheBallAway) {
    struct Case {
        const char* name;
        glm::vec2 drag;  // reference units, from the press
        bool launches;
    };
    // The sign of the launch's z decides. (150, -20) launches with z = 1, and (-150, 20) is
    // refused with z = -1 although it is mostly sideways. Exactly sideways, z = 0, still launches.
    // GetLaunchVector itself does not refuse such drags; the check comes on top of it.
    const Case cases[] = {
        {"pull back", {0.0f, -100.0f}, true},
        {"pull back and aside", {150.0f, -20.0f}, true},
        {"straight aside", {-150.0f, 0.0f}, true},
        {"towards the target", {0.0f, 100.0f}, false},
        {"towards the target, aside", {-150.0f, 20.0f}, false},
    };
    for (const Case& c : cases) {
        // Every case shares one session, so the ball is put back first. Without this, the velocity
        // of the launch before would spoil the check that a refused release leaves the ball still.
        Ball().ReInit();
        // Taken before the drag because both counters run on from case to case.
        const int balls = Spawner().NbBalls();
        const int cancelled = Ball().CancelledReleases();
        const glm::vec2 start(400.0f, 300.0f);
        Ball().SetLaunchData(Drag(start, start, false, true));
        Ball().SetLaunchData(Drag(start, start + c.drag));
        EXPECT_TRUE(Ball().Aim().aiming) << c.name;
        EXPECT_EQ(Ball().Aim().wrongWay, !c.launches) << c.name;
        EXPECT_EQ(game->Visualization().GameObject().ActiveSelf(), c.launches) << c.name;
        Ball().SetLaunchData(Drag(start, start + c.drag, true));
        EXPECT_FALSE(Ball().Aim().aiming) << c.name;
        EXPECT_EQ(Ball().DragEnabled(), !c.launches) << c.name;
        EXPECT_EQ(Spawner().NbBalls(), c.launches ? balls - 1 : balls) << c.name;
        EXPECT_EQ(Ball().CancelledReleases(), c.launches ? cancelled : cancelled + 1) << c.name;
        EXPECT_EQ(glm::length(Ball().RigidBody()->Velocity()) > 0.0f, c.launches) << c.name;
        Frames(1);
        // The first three cases launch and use up all 3 balls; the refill lets the last two run
        // with balls in hand.
        if (Spawner().NbBalls() == 0)
            Spawner().SetNbBalls(3);
    }
}

// Builds its own session instead of using the fixture, because the offset is a scene setting
// passed at construction.
TEST(PlayerPlacementTest, TheBallStartsAtTheSpawnPointPlusItsOffsetMirroredWithThePlatform) {
    GameSceneSettings settings;
    settings.rigidBodyOffset = {0.25f, 0.5f, 0.0f};
    RuntimeSession session(settings);
    auto platform = SquarePlatform();
    platform->spawnPosition = {2.0f, 0.0f, -6.0f};
    session.Load({platform});
    EXPECT_EQ(session.Ball().InitialBallPosition(), glm::vec3(2.25f, 0.5f, -6.0f));
    EXPECT_EQ(session.Ball().RigidBody()->Position(), glm::vec3(2.25f, 0.5f, -6.0f));
    EXPECT_EQ(session.Ball().Transform().LocalScale(), glm::vec3(1.0f));

    auto mirrored = SquarePlatform();
    mirrored->spawnPosition = {2.0f, 0.0f, -6.0f};
    // Set before loading, since the start position is worked out from the platform then. The
    // mirroring covers the sum of spawn point and offset: x = -(2 + 0.25) = -2.25, not -2 + 0.25 =
    // -1.75.
    mirrored->SetInvert(true);
    session.Load({mirrored});
    EXPECT_EQ(session.Ball().InitialBallPosition(), glm::vec3(-2.25f, 0.5f, -6.0f));
}

TEST_F(PlayerBehaviourTest, LeavingThePlayAreaDeactivatesTheBallWithABurstOfTwelve) {
    // Kept from before the exit, to show that the burst appears where the ball was.
    const glm::vec3 position = Ball().Transform().Position();
    Ball().OnTriggerExit(*game->RespawnVolume().GetComponent<Engine::BoxCollider>());
    EXPECT_FALSE(Ball().GameObject().ActiveSelf());
    ASSERT_EQ(game->BallPoufEffect().Emissions().size(), 1u);
    EXPECT_EQ(game->BallPoufEffect().Emissions()[0].count, 12);
    EXPECT_EQ(game->BallPoufEffect().Emissions()[0].position, position);
    EXPECT_TRUE(Ball().CheckForEnd());  // a ball off the platform is at rest
    Ball().ReInit();
    EXPECT_TRUE(Ball().GameObject().ActiveSelf());
}

TEST_F(PlayerBehaviourTest, ABallShotOffThePlatformEndsTheShotAtOnce) {
    Shoot({-20.0f, 0.0f});  // straight to the side, off the edge
    // A result equal to the limit of 300 would mean that the burst never came.
    ASSERT_LT(FramesUntil([&] { return !game->BallPoufEffect().Emissions().empty(); }, 300), 300);
    EXPECT_LT(game->BallPoufEffect().Emissions()[0].position.x, -10.0f);
    // The same frame ends the shot: the next ball is ready at the start, active again.
    EXPECT_FALSE(Spawner().Launched());
    EXPECT_TRUE(Ball().GameObject().ActiveSelf());
    EXPECT_TRUE(Ball().DragEnabled());
    EXPECT_EQ(Ball().RigidBody()->Position(), Ball().InitialBallPosition());
    EXPECT_EQ(Spawner().NbBalls(), 2);
}

// The ball asleep where the cleared platform's shot left it starts the next platform's first shot
// from that platform's start, not from where it rested (where it would take a coin at once).
TEST_F(PlayerBehaviourTest, ABallAtRestGoesToTheNextPlatformsStart) {
    auto first = SquarePlatform("first");
    // The box stands in the middle of the platform, in the way of the shot, so that this one shot
    // clears it.
    first->objects.push_back(Place("Box", {0.0f, 0.5f, 0.0f}));
    auto next = SquarePlatform("next");
    next->spawnPosition = {2.0f, 0.0f, -7.0f};
    next->objects.push_back(Place("Box", {6.0f, 0.5f, 6.0f}));
    Load({first, next});
    Shoot({0.0f, 10.0f});
    // The camera bump marks the cleared platform. The frame count is ignored here; the two
    // assertions below stop the test if the ball is not asleep well away from the next start at z
    // = -7.
    FramesUntil([&] { return game->CameraBump().IsPlaying(); }, 2000);
    ASSERT_TRUE(Ball().RigidBody()->IsSleeping());
    ASSERT_GT(Ball().RigidBody()->Position().z, -4.0f);

    FramesUntil([&] { return Spawner().CurrentPlatformIndex() == 1; }, 200);
    ASSERT_EQ(Spawner().CurrentPlatformIndex(), 1);
    const glm::vec3 start = Ball().InitialBallPosition();
    EXPECT_EQ(start.z, -7.0f);
    // One more frame, since a body that kept its old pose in the physics would bring the ball back
    // to it here.
    Frame();
    EXPECT_EQ(Ball().RigidBody()->Position(), start);
    // The body and the transform hold their positions separately, so both have to arrive.
    EXPECT_EQ(Ball().Transform().Position(), start);
    EXPECT_EQ(Ball().RigidBody()->Velocity(), glm::vec3(0.0f));
}

// Linear damping alone leaves a rolling ball spinning, its spin driving it on through the floor
// contact; angular damping rising over the shot brings it to rest and ends the shot much sooner.
TEST(PlayerBallDamping, AngularDragOverTimeEndsARollingShotSooner) {
    // Plays the same slow shot in a fresh session and returns how many simulation steps it took.
    // Only the angular curve differs between the two runs, so the difference in steps comes from
    // it alone.
    auto stepsToRest = [](bool angularCurve) {
        RuntimeSession session;
        PhysicConfigSettings s = session.physicConfig.Settings();
        s.playerDragOvertime = Engine::AnimationCurve::Linear(0.0f, 0.05f, 6.0f, 0.5f);
        if (angularCurve)
            s.playerAngularDragOvertime = Engine::AnimationCurve::Linear(1.0f, 0.4f, 3.0f, 12.0f);
        // The edited settings have to be in place before the shot whose damping they control.
        session.physicConfig.Edit(s);
        auto platform = SquarePlatform();
        platform->objects.push_back(Place("Box", {8.0f, 0.5f, 8.0f}));
        session.Load({platform});
        session.Shoot({0.0f, 3.0f});
        session.FramesUntil([&] { return !session.Spawner().Launched(); }, 1000);
        EXPECT_FALSE(session.Spawner().Launched());
        return session.Spawner().SimulationStep();
    };
    const int linearOnly = stepsToRest(false);
    const int withAngular = stepsToRest(true);
    EXPECT_LT(withAngular, 200);
    // Means less than two thirds of the steps, without rounding from a division: if linear damping
    // alone took 240 steps, the other run would need fewer than 160.
    EXPECT_LT(withAngular * 3, linearOnly * 2) << withAngular << " vs " << linearOnly;
}

TEST_F(PlayerBehaviourTest, TheTrailStopsOnlyWhenTheLastFloorContactEnds) {
    Engine::GameObject& floorA = FloorPiece("floorA", "Floor");
    Engine::GameObject& floorB = FloorPiece("floorB", "Floor");
    Engine::GameObject& wall = FloorPiece("wall", "Untagged");
    Engine::ParticleEmitter& trail = game->TrailEffect();
    // The ball waiting at the start rests on the floor without a trail around it.
    Ball().OnCollisionEnter(Naming(floorA));
    EXPECT_FALSE(trail.IsPlaying());
    Ball().ReInit();
    // Stands in for a launch: with dragging off, the ball counts as under way and floor contacts
    // may start the trail.
    Ball().SetDragEnabled(false);  // launched
    Ball().OnCollisionEnter(Naming(wall));
    EXPECT_FALSE(trail.IsPlaying());
    Ball().OnCollisionEnter(Naming(floorA));
    // A repeated contact with the same floor is stored once. Otherwise the single exit from floorA
    // below would leave an entry behind and the trail would never stop.
    Ball().OnCollisionEnter(Naming(floorA));
    Ball().OnCollisionEnter(Naming(floorB));
    EXPECT_TRUE(trail.IsPlaying());
    EXPECT_EQ(Ball().FloorContacts().size(), 2u);
    Ball().OnCollisionExit(Naming(floorA));
    EXPECT_TRUE(trail.IsPlaying());
    // Leaving something that is not floor must not touch the floor contacts; floorB still holds
    // the trail.
    Ball().OnCollisionExit(Naming(wall));
    EXPECT_TRUE(trail.IsPlaying());
    Ball().OnCollisionExit(Naming(floorB));
    EXPECT_FALSE(trail.IsPlaying());
}

TEST_F(PlayerBehaviourTest, RollingOnTheRealFloorPlaysTheTrail) {
    Shoot({0.0f, 3.0f});
    Frames(10);
    EXPECT_TRUE(game->TrailEffect().IsPlaying());
    // Several points of contact with the one floor mesh still make a single entry, and it is the
    // object that carries the mesh.
    ASSERT_EQ(Ball().FloorContacts().size(), 1u);
    EXPECT_EQ(Ball().FloorContacts()[0], &game->FloorMesh().GameObject());
}

TEST_F(PlayerBehaviourTest, TheVisualRollsWithTheBodyAndStandsStillWhenKinematic) {
    Engine::GameObject& visual = Scene().CreateGameObject("visual");
    auto& roll = visual.AddComponent<FakeRotationBasedOnRigidBody>(Ball().RigidBody(), 30.0f);
    Ball().RigidBody()->SetVelocity({0.0f, 0.0f, 5.0f});
    // The roll starts from rest, so one frame brings it to 0.6 * 5 = 3 about x, the axis across
    // the movement along z.
    Frame(0.02);
    // Eased by 0.02 s × 30 = 0.6 of the way towards (5, 0, -0).
    EXPECT_NEAR(roll.AngularVelocity().x, 3.0f, 0.2f);
    EXPECT_NEAR(roll.AngularVelocity().z, 0.0f, 1e-4f);
    EXPECT_GT(std::abs(visual.Transform().EulerAngles().x), 0.0f);

    Ball().RigidBody()->SetKinematic(true);
    Frame(0.02);
    // Exactly zero after one frame: the spin is cut off for a kinematic body, not eased out.
    EXPECT_EQ(roll.AngularVelocity(), glm::vec3(0.0f));
}

TEST_F(PlayerBehaviourTest, ThePulseFollowsTheSineOfTheGameTime) {
    Engine::GameObject& sphere = Scene().CreateGameObject("sphere");
    auto& renderer = sphere.AddComponent<Engine::MeshRenderer>("pulse");
    const Engine::Color red{1, 0, 0, 1};
    const Engine::Color blue{0, 0, 1, 1};
    // The last two values are the speed and the phase of the sine, as the expected share below
    // uses them.
    sphere.AddComponent<SphereWithMaterialPropertyBlock>(red, blue, 2.0f, 0.5f);
    Frame(0.25);
    // Read after the frame, so that the test uses the same time as the component did.
    const double t = Engine::Time::GameTime();
    // Moves the sine from -1..1 to 0..1, the share of blue. At t = 0.25 this is (sin(1.0) + 1) /
    // 2, about 0.92, leaving about 0.08 of red.
    const float share = static_cast<float>((std::sin(t * 2.0 + 0.5) + 1.0) * 0.5);
    const Engine::Color shown = renderer.PropertyBlock().GetColor("_Color");
    EXPECT_NEAR(shown.r, 1.0f - share, 1e-5f);
    EXPECT_NEAR(shown.b, share, 1e-5f);
}

}  // namespace
