/*
 * Runs NetworkAdPresentation against a simulated network whose clock moves only when the test
 * calls Tick. One test takes a banner, a rewarded video and an interstitial through it in turn,
 * reading after each step what the screens would draw. Reward amounts come in separately, through
 * two subjects that the test feeds by hand.
 */
#include "framework/AdNetwork/Simulation/SimulatedAdNetwork.h"
#include "framework/Ads/Contracts/IWantToShowRewardedStream.h"
#include "framework/Ads/IAdParametersConfigStream.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "game/Scene/Ads/NetworkAdPresentation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using Ads::Simulation::SimulatedAdNetwork;

std::shared_ptr<SimulatedAdNetwork> DefaultNetwork() {
    const auto path = std::filesystem::path(VARNEL_CONTENT_DIR) / "ads" / "default.json";
    auto profile = Ads::Simulation::LoadAdProfile(path.string());
    // A non-fatal check, because ASSERT macros cannot be used in a function that returns a value.
    // After a failed load the test goes on with an empty profile.
    EXPECT_TRUE(profile) << profile.Error();
    return std::make_shared<SimulatedAdNetwork>(profile ? profile.Value() : Ads::Simulation::AdProfile{}, 7,
                                                SimulatedAdNetwork::Clock::Stepped);
}

struct Requests : Common::Rx::SubjectStream<Ads::RewardedAdSourceType>, Ads::IWantToShowRewardedStream {};
struct Parameters : Common::Rx::SubjectStream<Ads::AdParametersConfig>, Ads::IAdParametersConfigStream {};

// The screens over the real simulated network (default profile: a 150-pixel banner, a 5 s
// interstitial, a 30 s video, each loaded within a second).
TEST(NetworkAdPresentationTest, TheScreensSeeTheNetworksShowsBannerAndNames) {
    auto network = DefaultNetwork();
    NetworkAdPresentation screens(network);
    Requests requests;
    Parameters parameters;
    // Connects the subjects before anything is pushed into them, so no request or parameter is
    // missed.
    screens.FollowRewards(requests, parameters);

    network->LoadBanner();
    network->ShowBanner();
    network->Tick(1.0);
    EXPECT_EQ(screens.BannerHeightPixels(), 150);
    EXPECT_EQ(screens.NetworkName(AdScreenFormat::Banner), "SimBanner");
    network->HideBanner();
    EXPECT_EQ(screens.BannerHeightPixels(), 0);  // placed, but not on screen

    EXPECT_FALSE(screens.Pending());
    // With nothing on screen there is nothing to answer, so the call reports false.
    EXPECT_FALSE(screens.Answer(AdScreenAnswer::Close));
    network->FetchRewarded();
    network->Tick(2.0);
    Ads::AdParametersConfig config;
    config.rewardedConfig.bonus = 25;
    parameters.OnNext(config);
    requests.OnNext({"Regular", true, false, 0});
    network->ShowRewarded();
    // Tick takes the network's total time, not a delta: the video was shown at 2.0, so at 12.0 it
    // has played 10 of its 30 seconds.
    network->Tick(12.0);
    auto video = screens.Pending();
    ASSERT_TRUE(video);
    EXPECT_EQ(video->format, AdScreenFormat::Rewarded);
    EXPECT_DOUBLE_EQ(video->elapsed, 10.0);
    EXPECT_DOUBLE_EQ(video->length, 30.0);
    EXPECT_EQ(video->reward, 25);  // the configured bonus
    EXPECT_EQ(screens.NetworkName(AdScreenFormat::Rewarded), "SimRewarded");
    // Sent while the same video is still on screen, this shows that the reward follows the latest
    // request and is not fixed when the video starts.
    requests.OnNext({"EndOfGameDoubleDiamonds", false, true, 60});
    EXPECT_EQ(screens.Pending()->reward, 60);  // the request's own amount
    ASSERT_TRUE(screens.Answer(AdScreenAnswer::Close));
    network->Tick(12.1);
    EXPECT_FALSE(screens.Pending());

    network->InitializeInterstitials();
    network->Tick(14.0);
    ASSERT_TRUE(network->IsInterstitialReady());
    network->ShowInterstitial();
    network->Tick(15.0);
    auto interstitial = screens.Pending();
    ASSERT_TRUE(interstitial);
    EXPECT_EQ(interstitial->format, AdScreenFormat::Interstitial);
    EXPECT_EQ(interstitial->reward, 0);
    EXPECT_FALSE(screens.NetworkName(AdScreenFormat::Interstitial).empty());
}

}  // namespace
