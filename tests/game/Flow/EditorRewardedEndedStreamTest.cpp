/*
 * A rewarded ad is played out by a placeholder and two buttons: a request waits some frames, the
 * placeholder shows, and a press on yes or no publishes the outcome. The fixture wires the stream
 * to fakes through the container and records its outcomes. Frames advance only when a test steps
 * them, so each test requests, steps until the placeholder is visible, then answers.
 */
#include "tests/game/Flow/FlowHarness.h"

#include "game/Flow/Ads/EditorRewardedEndedStream.h"

namespace FlowTesting {
namespace {

class Placeholder : public Ads::IRewardedPlaceholder {
public:
    void SetVisible(bool shown) override { visible = shown; }
    bool visible = false;
};

class EditorRewardedEndedStreamTest : public Testing::FrameTest {
protected:
    void SetUp() override {
        Testing::FrameTest::SetUp();
        // A fixed seed makes draws from the shared generator repeat from run to run, so the test
        // of the delays does not pass or fail by chance.
        Engine::Random::Shared().Seed(5);
        container.Bind<Common::UI::IButton>()
            .WithId(Ads::EditorRewardedEndedStream::RewardedYes)
            .FromInstance(yes);
        container.Bind<Common::UI::IButton>()
            .WithId(Ads::EditorRewardedEndedStream::RewardedNo)
            .FromInstance(no);
        container.Bind<Ads::IRewardedPlaceholder>().FromInstance(placeholder);
        container
            .BindInterfacesAndSelfTo<Ads::RewardedWantToShowStream, Ads::IRewardedWantToShowStream,
                                     Ads::IWantToShowRewardedStream>()
            .AsSingle();
        container.Bind<Ads::IRewardedEndedStream>().To<Ads::EditorRewardedEndedStream>().AsSingle().NonLazy();
        ASSERT_TRUE(container.Start());
        // Recording starts before any request is made, so no outcome can be missed.
        outcomes = Testing::Record(container.Resolve<Ads::IRewardedEndedStream>());
        requests = container.Resolve<Ads::IRewardedWantToShowStream>();
    }
    void TearDown() override {
        outcomes.Dispose();
        container.Dispose();
        Testing::FrameTest::TearDown();
    }
    // Frames until the placeholder shows; -1 if it does not within the longest delay.
    int FramesUntilShown() {
        // Visibility is checked before each step, so 0 means already showing. The bound is one
        // frame above the longest delay, leaving room for the frame in which the placeholder
        // appears.
        for (int frame = 0; frame <= Ads::EditorRewardedEndedStream::MaxDelayFrames + 1; ++frame) {
            if (placeholder->visible)
                return frame;
            Testing::FrameLoop::Step();
        }
        return -1;
    }

    Di::Container container;
    std::shared_ptr<FakeButton> yes = std::make_shared<FakeButton>();
    std::shared_ptr<FakeButton> no = std::make_shared<FakeButton>();
    std::shared_ptr<Placeholder> placeholder = std::make_shared<Placeholder>();
    Testing::Recording<Ads::AdRewardData> outcomes;
    std::shared_ptr<Ads::IRewardedWantToShowStream> requests;
};

TEST_F(EditorRewardedEndedStreamTest, YesRewardsNoDoesNotAndBothCountAsShown) {
    // The last value, 3, is the amount that must come back with the reward; a refusal comes back
    // with 0.
    const Ads::RewardedAdSourceType doubling{"EndOfGameDoubleDiamonds", false, true, 3};
    requests->Show(doubling);
    yes->Press();  // before the placeholder: nothing to answer
    EXPECT_GE(FramesUntilShown(), 0);
    yes->Press();
    EXPECT_FALSE(placeholder->visible);
    requests->Show({"EndOfGameRetry", false, true, 0});
    EXPECT_GE(FramesUntilShown(), 0);
    no->Press();
    yes->Press();  // the answer was given
    // Four presses give two outcomes, as the early yes and the late yes add nothing. The first
    // flag tells whether there is a reward, the third whether the ad was shown.
    EXPECT_EQ(outcomes.Values(),
              (std::vector<Ads::AdRewardData>{{true, false, true, doubling, 3},
                                              {false, false, true, {"EndOfGameRetry", false, true, 0}, 0}}));
}

TEST_F(EditorRewardedEndedStreamTest, ANewerRequestAbandonsTheOlder) {
    requests->Show({"first", false, true, 1});
    // Made before any frame passes, so the first request is still waiting when it is replaced.
    requests->Show({"second", false, true, 2});
    EXPECT_GE(FramesUntilShown(), 0);
    yes->Press();
    ASSERT_EQ(outcomes.Values().size(), 1u);
    EXPECT_EQ(outcomes.Values()[0].source.source, "second");
}

TEST_F(EditorRewardedEndedStreamTest, TheDelayStaysWithinItsRange) {
    std::set<int> delays;
    for (int i = 0; i < 40; ++i) {
        requests->Show({"any", false, false, 0});
        const int frames = FramesUntilShown();
        ASSERT_GE(frames, 0);
        ASSERT_LE(frames, Ads::EditorRewardedEndedStream::MaxDelayFrames + 1);
        delays.insert(frames);
        // Answers the request so that each round measures a new one.
        no->Press();
    }
    // The set drops duplicates, so at least six different delays must occur in the forty rounds; a
    // constant delay would leave one.
    EXPECT_GT(delays.size(), 5u);
}

}  // namespace
}  // namespace FlowTesting
