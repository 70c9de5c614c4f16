#include "RuntimeFixture.h"

#include "di/Container.h"

namespace {

using namespace RuntimeTesting;

// The runtime is a scene component: the level scene's container injects it with the level-flow
// bindings, the two screen animations by identifier, and the crash reporter when there is one.
TEST(SpawnerInjectionTest, TheContainerInjectsTheLevelFlowServicesAndTheAnimations) {
    RuntimeSession session({}, false);
    auto flow = std::make_shared<RecordingFlow>();
    auto strike = std::make_shared<RecordingAnimation>();
    auto bonus = std::make_shared<RecordingAnimation>();
    Di::Container container;
    container.Bind<ILevelCompleteWrapper>().FromInstance(flow);
    container.Bind<ILevelFailedWrapper>().FromInstance(flow);
    container.Bind<ILevelProgressStream>().FromInstance(flow);
    container.Bind<IArcadeScoreStream>().FromInstance(flow);
    container.Bind<IBonusThemeTrigger>().FromInstance(flow);
    container.Bind<Common::User::IUserLoggedStream>().FromInstance(session.users);
    container.Bind<IEndGameFlowEndedStream>().FromInstance(session.endGameFlow);
    container.Bind<IPlayableAnimation>().WithId("StrikeAnimation").FromInstance(strike);
    container.Bind<IPlayableAnimation>().WithId("BonusAnimation").FromInstance(bonus);
    ASSERT_TRUE(container.Start());
    ASSERT_TRUE(container.Inject(session.Spawner()));
    session.Frame();

    session.Load({SquarePlatform("bonus")});  // no level objects: the bonus animation and theme
    EXPECT_EQ(bonus->plays, 1);
    EXPECT_EQ(flow->Count("BonusTheme"), 1);
    EXPECT_EQ(flow->Count("Start"), 1);
    EXPECT_TRUE(flow->crashKeys.empty());  // no crash reporter bound
    session.Shoot({0.0f, 5.0f});
    session.Frame();
    EXPECT_EQ(flow->Count("Complete"), 1);
    EXPECT_EQ(strike->plays, 0);
}

}  // namespace
