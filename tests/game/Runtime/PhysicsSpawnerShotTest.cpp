/*
 * Plays shots through the running game on small platforms built by hand and checks what the level
 * flow, the scores, the effects and the ball count show afterwards. A typical test loads a
 * platform with a number of balls, launches, then runs frames until a condition holds and compares
 * the recorded calls and step numbers. A launch leads either back to aiming, to a failure, to the
 * camera bump before the next platform, or to the completion of the level, and the tests cover
 * each of these ends. The last tests use sessions of their own, for the first frame, the step rate
 * and the repeatability of a run.
 */
#include "RuntimeFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextLabel.h"
#include "game/Runtime/CameraBumpAnimation.h"

#include <glm/gtc/quaternion.hpp>

#include <cstring>

namespace {

using namespace RuntimeTesting;

// Shared steps for tests that need a shot to pass without the ball hitting anything, so that the
// spawner's state changes come from the shot alone or from touches the test makes itself.
class ShotTest : public RuntimeFixture {
protected:
    // A weak shot to the side that touches nothing.
    void ShootAway() { Shoot({-4.0f, 0.0f}); }  // to the side: the ball refuses a shot backwards
    // Gives up silently after 3000 frames, so the expectations that follow have to notice a shot
    // that did not end. Launched() goes false on a return to aiming as well as on a failure, so
    // this does not tell the two apart.
    void WaitForShotEnd() {
        FramesUntil([&] { return !Spawner().Launched(); }, 3000);
    }
};

// Follows one box through its whole schedule. A touch at step t is worth 2 points at once in the
// box's record, the points are reported at t + 25, and the box is removed by step t + 30. The
// platform counts as cleared from the touch, well before the box is gone.
TEST_F(ShotTest, BallTouchesABoxThatBurstsScoresTwoAndGoesThenThePlatformScoreIsAdded) {
    auto platform = SquarePlatform();
    platform->objects.push_back(Place("Box", {0.0f, 0.5f, 0.0f}));
    Load({platform}, 3, 4);
    Engine::GameObject* box = Spawned("Box").at(0);
    Frames(5);  // aiming: the box settles, the counter stands still
    EXPECT_EQ(Spawner().SimulationStep(), 0);

    Shoot({0.0f, 10.0f});
    EXPECT_TRUE(Spawner().Launched());
    EXPECT_EQ(Spawner().NbBalls(), 2);
    // FramesUntil returns the number of frames it ran, so a result equal to the limit means that
    // the condition was not met.
    ASSERT_LT(FramesUntil([&] { return Spawner().FindCollided(*box) != nullptr; }, 200), 200);
    const DestroyInfo info = *Spawner().FindCollided(*box);
    EXPECT_EQ(info.Score(), 2);
    // Kept now because the later checks count from this step, at a time when the box and its
    // record may be gone.
    const int touchStep = TouchStep(box);
    // Cleared the moment its last object is touched, with its first ball: a strike.
    Frame();
    EXPECT_TRUE(Spawner().Won());
    EXPECT_EQ(strike->plays, 1);
    // The only "Score" call so far is the strike's 50 points. The end bonus adds a second one
    // under the same name, which is why the list is read again further down.
    ASSERT_EQ(flow->Count("Score"), 1);
    EXPECT_EQ(flow->Calls("Score")[0].value, 50.0f);
    EXPECT_EQ(flow->LastProgress(), 1.0f);

    FramesUntil([&] { return !Spawner().IsSpawned(*box); }, 100);
    auto scores = flow->Calls("ScoreTmp");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].value, 2.0f);
    // With a touch at step 40, the points would be reported at step 65 and the counter would read
    // 71 once the box is gone: step 70 removes it and the counter has then already moved on.
    EXPECT_EQ(scores[0].step, touchStep + 25);
    EXPECT_EQ(Spawner().SimulationStep(), touchStep + 31);  // removed by the step numbered touch + 30
    EXPECT_EQ(game->PoufEffect().Emissions().size(), 1u);
    EXPECT_EQ(game->Gain2Effect().Emissions().size(), 1u);
    EXPECT_TRUE(game->Gain1Effect().Emissions().empty());
    EXPECT_EQ(game->PoufEffect().Emissions()[0].count, 3);

    FramesUntil([&] { return flow->Count("Complete") > 0; }, 1000);
    EXPECT_EQ(flow->Count("Complete"), 1);
    EXPECT_FALSE(Spawner().Launched());
    EXPECT_TRUE(Spawner().Simulating());  // completed: steps still run
    // Level 4 with 2 balls left: 4 + 3 × 2 + 1.
    auto bonuses = flow->Calls("Score");
    ASSERT_EQ(bonuses.size(), 2u);
    EXPECT_EQ(bonuses[1].value, 11.0f);
    EXPECT_EQ(flow->validations, static_cast<int>(Engine::Time::FrameCount()) - 1);
    // The completion carries every point of the level: strike, box, end bonus.
    EXPECT_EQ(flow->Calls("Complete")[0].value, 50.0f + 2.0f + 11.0f);
}

// The ball touches the bottom box, and each box passes the touch to the one above it in the next
// step. If the first is touched at step 40, the others follow at 41, 42 and 43. Only the box hit
// by the ball is worth 2 points, a touch passed on by another object is worth 1.
TEST_F(ShotTest, ATouchClimbsARestingStackOneObjectPerStep) {
    auto platform = SquarePlatform();
    for (int level = 0; level < 4; ++level)
        platform->objects.push_back(Place("Box", {0.0f, 0.5f + static_cast<float>(level), 0.0f}));
    Load({platform});
    std::vector<Engine::GameObject*> stack = Spawned("Box");
    ASSERT_EQ(stack.size(), 4u);
    Frames(30);  // at rest
    Shoot({0.0f, 8.0f});
    // TouchStep is negative until an object is touched. Waiting for the top box means that the
    // three below should have their steps by then.
    FramesUntil([&] { return TouchStep(stack[3]) >= 0; }, 300);
    const int first = TouchStep(stack[0]);
    ASSERT_GE(first, 0);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(TouchStep(stack[static_cast<std::size_t>(i)]), first + i) << i;
        EXPECT_EQ(Spawner().FindCollided(*stack[static_cast<std::size_t>(i)])->Score(), 1);
    }
    EXPECT_EQ(Spawner().FindCollided(*stack[0])->Score(), 2);
}

// The ice box starts on a ramp near the edge and slides out on its own, so leaving the play area
// is the only thing that can mark it. It gets a burst in that same step, a removal 5 steps later
// and no points.
TEST_F(ShotTest, AnObjectSlidingOutOfThePlayAreaBurstsAtOnceWithoutPoints) {
    auto platform = SquarePlatform();
    // A negative turn about z lowers the +x side, so the box slides towards the edge at x = 10.
    const glm::quat tilt = glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 0, 1));
    const glm::vec3 rampCentre(7.5f, 1.2f, 0.0f);
    platform->parts.push_back(Place("Ramp", rampCentre, glm::vec3(1.0f), tilt));
    // The offset is given in the ramp's own frame and turned with it, so the box starts flat on
    // the slope. It comes to about (6.3, 2.3, 0) in the world.
    platform->objects.push_back(
        Place("IceBox", rampCentre + tilt * glm::vec3(-1.5f, 0.62f, 0.0f), glm::vec3(1.0f), tilt));
    // A second object that stays untouched, so the platform is not cleared when the ice box goes.
    platform->objects.push_back(Place("Box", {-6.0f, 0.5f, 6.0f}));
    Load({platform});
    Engine::GameObject* ice = Spawned("IceBox").at(0);
    // The step counter stands still while aiming, so a launch is needed before the steps below can
    // be measured.
    ShootAway();
    ASSERT_LT(FramesUntil([&] { return Spawner().FindCollided(*ice) != nullptr; }, 600), 600);
    const DestroyInfo info = *Spawner().FindCollided(*ice);
    const int leftAt = Spawner().SimulationStep() - 1;  // touched during the last step
    EXPECT_EQ(info.Score(), 0);
    EXPECT_EQ(info.PoufEffectStep(), leftAt);
    EXPECT_EQ(info.DestroyStep(), leftAt + 5);
    EXPECT_GT(ice->Transform().Position().x, 10.0f);
    EXPECT_EQ(game->PoufEffect().Emissions().size(), 1u);
    FramesUntil([&] { return !Spawner().IsSpawned(*ice); }, 20);
    // Planned for leftAt + 5, the removal shows when the counter reads leftAt + 6, since the
    // counter moves on after the step that did it.
    EXPECT_EQ(Spawner().SimulationStep(), leftAt + 6);
    EXPECT_EQ(flow->Count("ScoreTmp"), 0);
    EXPECT_TRUE(game->Gain1Effect().Emissions().empty() && game->Gain2Effect().Emissions().empty());
}

TEST_F(ShotTest, ProgressIsTheShareOfObjectsRemovedAndIgnorableOnesDoNotCount) {
    auto platform = SquarePlatform();
    for (int i = 0; i < 8; ++i)
        platform->objects.push_back(Place("Box", {-7.0f + 2.0f * static_cast<float>(i), 0.5f, 6.0f}));
    platform->objects.push_back(Place("Decoration", {0.0f, 0.5f, -9.0f}));
    Load({platform});
    // Nine objects are placed but the decoration is left out of the total, so each box is worth
    // one eighth of the progress.
    EXPECT_EQ(Spawner().NbObjectToCollide(), 8);
    ShootAway();
    Frame();
    EXPECT_EQ(flow->LastProgress(), 0.0f);
    std::vector<Engine::GameObject*> boxes = Spawned("Box");
    BallTouches(boxes[0]);
    BallTouches(boxes[1]);
    Frame();
    // Two touched boxes out of eight give 0.25. The touch is what counts: both boxes still stand
    // one frame later, as their removal comes 30 steps after it.
    EXPECT_FLOAT_EQ(flow->LastProgress(), 0.25f);
    for (std::size_t i = 2; i < boxes.size(); ++i)
        BallTouches(boxes[i]);
    Frame();
    // Cleared although the decoration still stands; it can still be touched and scored.
    EXPECT_TRUE(Spawner().Won());
    EXPECT_EQ(flow->LastProgress(), 1.0f);
    Engine::GameObject* decoration = Spawned("Decoration").at(0);
    EXPECT_TRUE(Spawner().IsToCollide(*decoration));
    BallTouches(decoration);
    EXPECT_EQ(Spawner().FindCollided(*decoration)->Score(), 2);
}

// With two balls, the first miss leads back to aiming and the second to a failure. The spawner
// then stays idle until the end-of-game flow answers, and only the Continue answer sets it going
// again.
TEST_F(ShotTest, ASecondBallIsPreparedThenTheLastMissCallsFailedAndAContinueGivesMoreBalls) {
    auto platform = SquarePlatform();
    platform->objects.push_back(Place("Box", {6.0f, 0.5f, 6.0f}));
    Load({platform}, 2);
    // Taken before the launch, to check that the second ball is put back at exactly the same
    // place.
    const glm::vec3 start = Ball().RigidBody()->Position();
    ShootAway();
    WaitForShotEnd();
    // Back to aiming with the second ball, no longer a strike candidate.
    EXPECT_EQ(Spawner().NbBalls(), 1);
    EXPECT_TRUE(Spawner().Simulating());
    EXPECT_FALSE(Spawner().FirstBallForPlatform());
    EXPECT_TRUE(Ball().DragEnabled());
    EXPECT_EQ(Ball().RigidBody()->Position(), start);
    EXPECT_EQ(flow->Count("Failed"), 0);

    ShootAway();
    WaitForShotEnd();
    EXPECT_EQ(flow->Count("Failed"), 1);
    EXPECT_FALSE(Spawner().Simulating());  // idle: no steps
    // The world's own step count is compared, which shows that the physics itself is halted and
    // not just the shot's counter.
    const auto steps = game->World().StepCount();
    Frames(5);
    EXPECT_EQ(game->World().StepCount(), steps);

    // A Lost answer must leave the spawner idle, so the changes checked next come from Continue
    // alone.
    endGameFlow->Emit(EndGameFlowEndedResult::Lost);
    EXPECT_FALSE(Spawner().Simulating());
    endGameFlow->Emit(EndGameFlowEndedResult::Continue);
    // The second launch had brought the count down to 0. Continue refills it on the same platform,
    // with the untouched box still in place.
    EXPECT_EQ(Spawner().NbBalls(), 2);
    EXPECT_TRUE(Spawner().Simulating());
    EXPECT_TRUE(Ball().DragEnabled());
    EXPECT_EQ(Spawner().CurrentPlatformIndex(), 0);
    EXPECT_TRUE(Spawner().IsSpawned(*Spawned("Box").at(0)));
    EXPECT_EQ(game->BallCounter().Text(), "x2");
}

// Clearing a platform that is not the last plays the camera bump first, and the next platform is
// loaded only when the bump ends. The level is not reported complete in between.
TEST_F(ShotTest, AClearedPlatformBumpsTheCameraThenTheNextOneLoadsWithMoreBalls) {
    auto first = SquarePlatform("first");
    first->objects.push_back(Place("Box", {0.0f, 0.5f, 0.0f}));
    auto second = SquarePlatform("second");
    second->objects.push_back(Place("Box", {3.0f, 0.5f, 3.0f}));
    second->objects.push_back(Place("Box", {-3.0f, 0.5f, 3.0f}));
    // The null entry is dropped on loading, so "second" becomes index 1 and not 2.
    Load({first, nullptr, second}, 3);
    EXPECT_EQ(Spawner().PlatformCount(), 2u);
    // The bump changes the field of view, and the exact value has to be back once it is over.
    const float fov = game->Camera().FieldOfView();
    Shoot({0.0f, 10.0f});
    FramesUntil([&] { return game->CameraBump().IsPlaying(); }, 2000);
    ASSERT_TRUE(game->CameraBump().IsPlaying());
    EXPECT_FALSE(Spawner().Launched());
    EXPECT_TRUE(Spawner().Won());
    EXPECT_EQ(Spawner().CurrentPlatformIndex(), 0);

    FramesUntil([&] { return Spawner().CurrentPlatformIndex() == 1; }, 100);
    EXPECT_FALSE(game->CameraBump().IsPlaying());
    EXPECT_EQ(game->Camera().FieldOfView(), fov);
    // One of the three balls was spent on the first platform, and the second platform adds three:
    // 2 + 3 = 5.
    EXPECT_EQ(Spawner().NbBalls(), 2 + 3);  // the balls left carry over
    EXPECT_FALSE(Spawner().Won());
    EXPECT_TRUE(Spawner().FirstBallForPlatform());
    EXPECT_EQ(Spawned("Box").size(), 2u);
    auto starts = flow->Calls("Start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].value, 1.0f);
    ASSERT_EQ(flow->crashKeys.size(), 2u);
    EXPECT_EQ(flow->crashKeys[1], std::make_pair(std::string("levelInfo"), std::string("second")));
    EXPECT_EQ(flow->Count("Complete"), 0);
}

// The end of a bump moves on to the next platform. A level loaded while it plays has to cancel
// that step, or the game would go straight to "after" at index 1.
TEST_F(ShotTest, ALevelLoadedDuringTheBumpIsNotSkippedWhenTheBumpEnds) {
    auto first = SquarePlatform("first");
    first->objects.push_back(Place("Box", {0.0f, 0.5f, 0.0f}));
    Load({first, SquarePlatform("second")}, 3);
    Shoot({0.0f, 10.0f});
    FramesUntil([&] { return game->CameraBump().IsPlaying(); }, 2000);
    ASSERT_TRUE(game->CameraBump().IsPlaying());
    auto again = SquarePlatform("again");
    // The box makes this a regular platform. Without an object to touch it would be a bonus
    // platform and give one ball instead of three.
    again->objects.push_back(Place("Box", {0.0f, 0.5f, 0.0f}));
    Load({again, SquarePlatform("after")}, 3);
    Frames(60);
    EXPECT_FALSE(game->CameraBump().IsPlaying());
    EXPECT_EQ(Spawner().CurrentPlatformIndex(), 0);
    EXPECT_EQ(Spawner().CurrentLevel()->name, "again");
    EXPECT_EQ(Spawner().NbBalls(), 3);
}

// A platform with no objects to touch is a bonus platform: it gives a single ball whatever number
// was asked for, and cannot earn a strike. Being cleared does not end the shot while a coin is
// left, so the ball can still reach it.
TEST_F(ShotTest, ABonusPlatformGivesOneBallAndItsCoinCreditsTheUser) {
    auto bonusPlatform = SquarePlatform("bonus");
    bonusPlatform->parts.push_back(Place("Coin", {0.0f, 0.5f, -2.0f}));
    Load({bonusPlatform}, 3);
    EXPECT_EQ(Spawner().NbBalls(), 1);
    EXPECT_FALSE(Spawner().FirstBallForPlatform());
    EXPECT_EQ(bonus->plays, 1);
    EXPECT_EQ(flow->Count("BonusTheme"), 1);
    EXPECT_EQ(Spawner().CollectibleCount(), 1u);
    EXPECT_EQ(game->BallCounter().Alpha(), 1.0f);  // no fade-in on a bonus platform
    const int credits = user->Credits();

    Shoot({0.0f, 6.0f});
    Frame();
    EXPECT_TRUE(Spawner().Won());  // cleared at the first end test after the launch
    FramesUntil([&] { return Spawner().CollectibleCount() == 0; }, 200);
    EXPECT_EQ(user->Credits(), credits + 1);
    EXPECT_EQ(game->CollectEffect().Emissions().size(), 1u);
    FramesUntil([&] { return flow->Count("Complete") > 0; }, 2000);
    EXPECT_EQ(flow->Count("Complete"), 1);
    EXPECT_EQ(strike->plays, 0);
    auto scores = flow->Calls("Score");
    ASSERT_EQ(scores.size(), 1u);  // the platform score only: level 0, no ball left
    // The same sum as on a regular platform: level 0, plus 3 × 0 balls left, plus 1.
    EXPECT_EQ(scores[0].value, 1.0f);
}

// A shot that takes no coin still ends the bonus platform: the level ends whether the bonus
// platform is the only one or follows a cleared regular platform, as in a whole level.
TEST_F(ShotTest, ABonusShotThatMissesEveryCoinStillEndsTheLevel) {
    struct Case {
        const char* name;
        bool afterRegular;
        glm::vec2 shot;
    };
    const Case cases[] = {
        {"alone, rolling to a halt", false, {-4.0f, 0.0f}},
        {"alone, falling off the play area", false, {15.0f, 0.0f}},
        {"after a regular platform", true, {-4.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded calls outlive a load. Left in place, a "Complete" from the previous case
        // would end the wait below at once and spoil the count of one.
        flow->calls.clear();
        auto bonusPlatform = SquarePlatform("bonus");
        // The coins lie straight ahead at x = 0 while the shots below go sideways, so the ball
        // passes none of them.
        for (float z : {2.0f, 4.0f, 6.0f})
            bonusPlatform->parts.push_back(Place("Coin", {0.0f, 0.5f, z}));
        std::vector<std::shared_ptr<LevelDefinition>> platforms{bonusPlatform};
        if (c.afterRegular) {
            auto regular = SquarePlatform("regular");
            regular->objects.push_back(Place("Box", {0.0f, 0.5f, 0.0f}));
            // Put in front, so that the bonus platform stays the last one and its end is the end
            // of the level.
            platforms.insert(platforms.begin(), regular);
        }
        Load(platforms, 3);
        if (c.afterRegular) {
            Shoot({0.0f, 10.0f});
            FramesUntil([&] { return Spawner().CurrentPlatformIndex() == 1; }, 3000);
            ASSERT_EQ(Spawner().CurrentPlatformIndex(), 1);
        }
        ASSERT_EQ(Spawner().CollectibleCount(), 3u);
        const int credits = user->Credits();

        Shoot(c.shot);
        FramesUntil([&] { return flow->Count("Complete") > 0; }, 3000);
        EXPECT_EQ(flow->Count("Complete"), 1);
        // Missing with the only ball is a failure on a regular platform but not here, since a
        // bonus platform is already cleared.
        EXPECT_EQ(flow->Count("Failed"), 0);
        EXPECT_FALSE(Spawner().Launched());
        EXPECT_EQ(Spawner().CollectibleCount(), 3u);  // missed them all
        EXPECT_EQ(user->Credits(), credits);
        // Once: the completed level is not completed again by the frames that follow.
        Frames(100);
        EXPECT_EQ(flow->Count("Complete"), 1);
    }
}

// The next platform's pieces may stand where the last shot's ball came to rest: the ball goes to
// the new start, so nothing is touched or taken before the first shot there.
TEST_F(ShotTest, PiecesWhereTheLastBallRestedAreNotTouchedAtSpawn) {
    auto first = SquarePlatform("first");
    first->objects.push_back(Place("Box", {0.0f, 0.5f, 0.0f}));
    // Loaded empty and filled later through the shared pointer. This works because the pieces are
    // read when the platform's turn comes, not when the level is loaded.
    auto next = SquarePlatform("next");
    Load({first, next}, 3);
    Shoot({0.0f, 10.0f});
    FramesUntil([&] { return game->CameraBump().IsPlaying(); }, 3000);
    ASSERT_TRUE(game->CameraBump().IsPlaying());
    // Built while the bump plays, from where the ball rests now.
    const glm::vec3 rest = Ball().RigidBody()->Position();
    // Placed right where the ball lies, so that a ball moved too late would touch the box as it
    // spawns.
    next->objects.push_back(Place("Box", {rest.x, 0.5f, rest.z}));
    next->objects.push_back(Place("Box", {6.0f, 0.5f, 6.0f}));
    next->parts.push_back(Place("Coin", {rest.x, 0.5f, rest.z + 1.2f}));
    FramesUntil([&] { return Spawner().CurrentPlatformIndex() == 1; }, 200);
    ASSERT_EQ(Spawner().CurrentPlatformIndex(), 1);
    const int credits = user->Credits();
    // Time enough for a contact or a trigger to be reported while aiming. No shot is made, so a
    // touch or a credit here could only come from the ball's old place.
    Frames(60);
    EXPECT_EQ(Spawner().ToCollideCount(), 2u);
    EXPECT_EQ(Spawner().CollidedCount(), 0u);
    EXPECT_EQ(Spawner().CollectibleCount(), 1u);
    EXPECT_EQ(user->Credits(), credits);
}

// With no objects and no coins there is nothing left to wait for, so the level completes in the
// first frame after the launch while the ball is still rolling.
TEST_F(ShotTest, ALastBonusPlatformWithoutCollectiblesCompletesAtOnceWithoutPlatformScore) {
    Load({SquarePlatform("empty")}, 3);
    Shoot({0.0f, 6.0f});
    Frame();
    EXPECT_EQ(flow->Count("Complete"), 1);
    EXPECT_FALSE(Spawner().Launched());
    EXPECT_EQ(flow->Count("Score"), 0);
}

// Mirroring is done by a scale of -1 along x on the parent of the pieces. They keep their authored
// local positions and only their world positions change side, while the ball's start is reflected
// directly, from x = 2 to x = -2.
TEST_F(ShotTest, AMirroredPlatformReflectsTheBallTheCameraTheObjectsAndTheFloors) {
    auto platform = SquarePlatform();
    platform->spawnPosition = {2.0f, 0.0f, -6.0f};
    platform->objects.push_back(Place("Box", {3.0f, 0.5f, 2.0f}));
    platform->SetInvert(true);
    Load({platform});
    Engine::GameObject* box = Spawned("Box").at(0);
    EXPECT_EQ(Ball().RigidBody()->Position(), glm::vec3(-2.0f, 0.5f, -6.0f));
    EXPECT_EQ(game->CameraCenter().LocalPosition(), glm::vec3(-1.0f, 0.0f, 2.0f));
    EXPECT_EQ(Spawner().Transform().LocalScale(), glm::vec3(-1.0f, 1.0f, 1.0f));
    EXPECT_EQ(game->FloorMesh().Transform().LocalScale(), glm::vec3(-1.0f, 1.0f, 1.0f));
    EXPECT_EQ(game->OuterMesh().Transform().LocalScale(), glm::vec3(-1.0f, 1.0f, 1.0f));
    EXPECT_EQ(box->Transform().LocalPosition(), glm::vec3(3.0f, 0.5f, 2.0f));
    Frames(60);
    // Resting on the mirrored floor at the mirrored place.
    EXPECT_NEAR(box->Transform().Position().x, -3.0f, 0.01f);
    EXPECT_NEAR(box->Transform().Position().y, 0.5f, 0.02f);

    // The same platform unmirrored goes back to the authored side.
    auto plain = SquarePlatform();
    plain->objects.push_back(Place("Box", {3.0f, 0.5f, 2.0f}));
    // The scale has to be set on each load, mirrored or not, or this platform would inherit the
    // reflection of the one before.
    Load({plain});
    EXPECT_EQ(Spawner().Transform().LocalScale(), glm::vec3(1.0f));
    Frames(2);
    EXPECT_NEAR(Spawned("Box").at(0)->Transform().Position().x, 3.0f, 0.01f);
}

// Checks what becomes of each kind of piece in one platform: objects to touch, fixed parts, a
// moving part, and names that match no template.
TEST_F(ShotTest, ThePlatformsPiecesAreSpawnedWithTheirProgramsColoursAndHighlights) {
    auto platform = SquarePlatform("pieces");
    platform->objects.push_back(Place("Box", {0.0f, 0.5f, 0.0f}));
    platform->objects.push_back(Place("NoSuchTemplate", {1.0f, 0.5f, 0.0f}));
    platform->objects.push_back(Place("", {2.0f, 0.5f, 0.0f}));
    platform->parts.push_back(Place("Pillar", {-3.0f, 0.5f, -3.0f}));
    ObjectReference mover = Place("Mover", {-5.0f, 0.5f, 0.0f});
    MovingPartData run;
    run.isInOut = false;
    run.type = MovingPartData::Type::Position;
    run.initialValue = mover.position;  // where Init puts it
    // With isInOut off, this value is added at each step instead of being a place to reach. Ten
    // frames give 10 × 0.01 = 0.1 along z, and x stays at -5.
    run.targetValue = {0.0f, 0.0f, 0.01f};
    mover.movingDatas.push_back(run);
    platform->parts.push_back(mover);
    Load({platform});
    // Box, Pillar and Mover. The two other entries are skipped without stopping the load, and only
    // the box counts as an object to touch.
    EXPECT_EQ(Spawner().SpawnedCount(), 3u);
    EXPECT_EQ(Spawner().ToCollideCount(), 1u);
    EXPECT_EQ(Spawner().MovingPartCount(), 1u);
    EXPECT_EQ(flow->crashKeys.back().second, "pieces");
    EXPECT_GT(game->FloorMesh().SharedMesh()->TriangleCount(), 0u);
    EXPECT_EQ(game->PhysicArea().LocalScale(), glm::vec3(20.0f, 10.0f, 20.0f));

    Engine::GameObject* piece = Spawned("Mover").at(0);
    Frames(10);  // moving pieces move while aiming too
    EXPECT_NEAR(piece->Transform().LocalPosition().z, 0.1f, 1e-4f);
    EXPECT_EQ(piece->Transform().LocalPosition().x, -5.0f);

    // The ball flashes the pillar and colours the box: once through its own contact, once through
    // the box's report.
    Engine::GameObject* pillar = Spawned("Pillar").at(0);
    auto* flash = pillar->GetComponent<TouchedColor>();
    Spawner().ColorTouchedByPlayer(*pillar);
    // The flash is switched on by the call itself, but its value starts to rise only with the next
    // frame.
    EXPECT_TRUE(flash->Enabled());
    Frame();
    EXPECT_GT(flash->CurrentProperty(), 0.0f);
    Engine::GameObject* box = Spawned("Box").at(0);
    Shoot({0.0f, 10.0f});
    ASSERT_LT(FramesUntil([&] { return TouchStep(box) >= 0; }, 200), 200);
    EXPECT_FLOAT_EQ(box->GetComponent<ColorPropagation>()->ToProperty(), 0.8f);
}

TEST_F(ShotTest, TheBallCounterShowsTheBallsLeftAndFadesOutDuringAShot) {
    auto platform = SquarePlatform();
    platform->objects.push_back(Place("Box", {6.0f, 0.5f, 6.0f}));
    // Starts the label invisible, so that the full alpha found below proves a fade-in and not a
    // value left from before.
    game->BallCounter().SetAlpha(0.0f);
    Load({platform}, 3);
    EXPECT_EQ(game->BallCounter().Text(), "x3");
    Frames(30);
    EXPECT_FLOAT_EQ(game->BallCounter().Alpha(), 1.0f);
    ShootAway();
    // The text changes with the launch itself, before a frame has run, while the fade-out needs
    // the frames that follow.
    EXPECT_EQ(game->BallCounter().Text(), "x2");
    Frames(30);
    EXPECT_FLOAT_EQ(game->BallCounter().Alpha(), 0.0f);
}

// The first frame clears what was left under the spawner in the scene. The platform is loaded
// before that frame, so the clearing has to tell its pieces from the leftover.
TEST(RuntimeFirstFrameTest, PiecesLeftUnderTheSpawnerGoButALoadedPlatformStays) {
    RuntimeSession session({}, false);
    session.Scene().CreateGameObject("leftover", &session.Spawner().Transform());
    auto platform = SquarePlatform();
    platform->objects.push_back(Place("Box", {0.0f, 0.5f, 0.0f}));
    session.Load({platform});
    session.Frame();
    EXPECT_EQ(session.Spawner().Transform().Find("leftover"), nullptr);
    EXPECT_EQ(session.Spawner().Transform().ChildCount(), 1u);
    EXPECT_EQ(session.Spawner().ToCollideCount(), 1u);
}

// Sixty frames of 1/60 s make one second of play. The tolerance of one allows for a step that
// falls just before or just after the end of that second.
TEST(RuntimeStepRateTest, FiftyStepsASecondOrAHundredInFastForward) {
    for (bool fast : {false, true}) {
        GameSceneSettings settings;
        settings.spawner.doubleSpeed = fast;
        RuntimeSession session(settings);
        session.Load({SquarePlatform()});
        const auto before = session.game->World().StepCount();
        for (int frame = 0; frame < 60; ++frame)
            session.Frame(1.0 / 60.0);
        const auto steps = static_cast<long>(session.game->World().StepCount() - before);
        EXPECT_NEAR(steps, fast ? 100 : 50, 1) << fast;
    }
}

// Positions of every spawned object after a shot into a pile, as raw bits.
std::vector<std::uint32_t> RunPile() {
    // A new session for each run, so that no contact, counter or pooled object of an earlier run
    // can affect the result.
    RuntimeSession session;
    auto platform = SquarePlatform();
    // A pyramid of 3 + 2 + 1 boxes, each row shifted by half a box. The rows start at x = -1, -0.5
    // and 0, so a box rests on two others and the result depends on the order in which contacts
    // are solved.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3 - row; ++column)
            platform->objects.push_back(
                Place("Box", {-1.0f + static_cast<float>(column) + 0.5f * static_cast<float>(row),
                              0.5f + static_cast<float>(row), 2.0f}));
    // Stands beside the pile so that an explosion can take part in the run as well.
    platform->objects.push_back(Place("Barrel", {2.5f, 0.5f, 2.0f}));
    session.Load({platform});
    session.Frames(20);
    session.Shoot({0.5f, 14.0f});
    session.Frames(150);
    std::vector<Engine::GameObject*> objects;
    session.Spawner().SpawnedObjects(objects);
    std::vector<std::uint32_t> bits;
    // Copies the bits of each coordinate instead of comparing floats, so that even the smallest
    // rounding difference shows, and so does 0.0 against -0.0.
    auto add = [&](const glm::vec3& v) {
        for (int i = 0; i < 3; ++i) {
            std::uint32_t b;
            std::memcpy(&b, &v[i], sizeof b);
            bits.push_back(b);
        }
    };
    for (Engine::GameObject* object : objects)
        add(object->Transform().Position());
    add(session.Ball().Transform().Position());
    bits.push_back(static_cast<std::uint32_t>(session.flow->TotalScoreTmp()));
    return bits;
}

// The comparison has no tolerance. It also covers how many objects are left and their order, since
// both shape the list of bits.
TEST(RuntimeDeterminismTest, TheSamePlatformAndLaunchGiveBitIdenticalPositions) {
    const std::vector<std::uint32_t> first = RunPile();
    const std::vector<std::uint32_t> second = RunPile();
    EXPECT_GT(first.size(), 3u);
    EXPECT_EQ(first, second);
}

}  // namespace
