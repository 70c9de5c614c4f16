#include "RuntimeFixture.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextLabel.h"

namespace {

using namespace RuntimeTesting;

class ShotTest : public RuntimeFixture {};

TEST_F(ShotTest, BallTouchesABoxThatBurstsScoresTwoAndGoesThenThePlatformIsWon) {
    auto platform = SquarePlatform();
    platform->objects.push_back(Place("Box", {0.0f, 0.5f, 0.0f}));
    Load({platform});
    ASSERT_EQ(Spawner().ToCollideCount(), 1u);
    Engine::GameObject* box = Spawned("Box").at(0);
    Frames(5);  // aiming: the box settles

    Shoot({0.0f, 10.0f});
    EXPECT_TRUE(Spawner().Launched());
    EXPECT_EQ(Spawner().NbBalls(), 2);
    const int frames = FramesUntil([&] { return Spawner().FindCollided(*box) != nullptr; }, 200);
    ASSERT_LT(frames, 200);
    const DestroyInfo info = *Spawner().FindCollided(*box);
    EXPECT_EQ(info.Score(), 2);
    EXPECT_EQ(info.PoufEffectStep(), info.DestroyStep() - 5);
    const int touchStep = info.DestroyStep() - 30;

    FramesUntil([&] { return !Spawner().IsSpawned(*box); }, 100);
    auto scores = flow->Calls("ScoreTmp");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].value, 2.0f);
    EXPECT_EQ(scores[0].step, touchStep + 25);
    EXPECT_EQ(Spawner().SimulationStep(), touchStep + 31);  // removed in the step numbered DestroyStep
    EXPECT_EQ(strike->plays, 1);
    EXPECT_EQ(flow->Calls("Score").at(0).value, 50.0f);
    EXPECT_EQ(game->PoufEffect().Emissions().size(), 1u);
    EXPECT_EQ(game->Gain2Effect().Emissions().size(), 1u);
    EXPECT_EQ(game->Gain1Effect().Emissions().size(), 0u);

    FramesUntil([&] { return flow->Count("Complete") > 0; }, 1000);
    EXPECT_EQ(flow->Count("Complete"), 1);
    // Level 0 with 2 balls left: 0 + 3 × 2 + 1.
    auto bonuses = flow->Calls("Score");
    ASSERT_EQ(bonuses.size(), 2u);
    EXPECT_EQ(bonuses[1].value, 7.0f);
}

}  // namespace
