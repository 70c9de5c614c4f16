/*
 * Helpers that let the advertising tests replace the SDK, the incoming streams and the clock with
 * objects driven by hand. A test pushes values into a fake stream, steps frames through the
 * fixture, and reads the calls that the code under test made on the fake network. The engine
 * services used here are shared by the whole process, so the fixture resets them to give each test
 * a known starting state.
 */
#pragma once

#include "engine/core/ApplicationFocus.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/render/Screen.h"
#include "framework/Ads/Network/IAdNetwork.h"
#include "framework/Advertising/IRealtimeClock.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "rx/FrameScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {

// A stream contract fed by hand.
template <class Interface, class T>
class FakeStream : public Common::Rx::SubjectStream<T>, public Interface {
public:
    using Common::Rx::SubjectStream<T>::Subscribe;
};

// Records every SDK call by name; readiness and banner height are set by the test.
class FakeAdNetwork final : public Ads::Network::IAdNetwork {
public:
    std::vector<std::string> calls;
    bool interstitialReady = true;
    bool rewardedReady = true;
    int bannerHeight = 0;

    // Compares whole strings, so a call recorded with arguments has to be given with them, such as
    // "SetConsent true".
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

    void SetApplicationKeys(const std::string& androidKey, const std::string& iosKey) override {
        calls.push_back("SetApplicationKeys " + androidKey + " " + iosKey);
    }
    void SetConsent(bool accepted) override {
        calls.push_back(accepted ? "SetConsent true" : "SetConsent false");
    }
    void InitializeInterstitials() override { calls.push_back("InitializeInterstitials"); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void FetchRewarded() override { calls.push_back("FetchRewarded"); }
    bool IsRewardedReady() const override { return rewardedReady; }
    void ShowRewarded() override { calls.push_back("ShowRewarded"); }
    void LoadBanner() override { calls.push_back("LoadBanner"); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    int BannerHeight() const override { return bannerHeight; }
    // Logs and toasts leave no entry in calls, so they cannot disturb a test that compares the
    // whole sequence.
    void NativeLog(const std::string&) override {}
    void NativeToast(const std::string&) override {}
    Ads::Network::AdNetworkEvents& Events() override { return _events; }
    std::string BannerCurrentNetwork() const override { return {}; }
    std::string BannerExpectedNetwork() const override { return {}; }
    std::string InterstitialLastDisplayedNetwork() const override { return {}; }
    std::string InterstitialNextExpectedNetwork() const override { return {}; }
    std::string RewardedLastDisplayedNetwork() const override { return {}; }
    std::string RewardedNextExpectedNetwork() const override { return {}; }

private:
    Ads::Network::AdNetworkEvents _events;
};

class FakeRealtimeClock final : public Ads::IRealtimeClock {
public:
    double now = 0.0;
    double Now() const override { return now; }
};

// Fresh clocks, scheduler, preferences and focus for every test, and frames stepped by hand.
class AdTest : public ::testing::Test {
protected:
    // A derived fixture that overrides this has to call it first, or state left by an earlier test
    // in the same process may reach its own set-up.
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Screen::Reset();
        ::Rx::FrameScheduler::Instance().Reset();
        Engine::MainThreadDispatcher::Instance().Clear();
        Engine::ApplicationFocus::Instance().Reset();
        Common::PlayerPrefsStream::GetInstance().Reset();
        Common::DataStorage::Reset();
    }
    void TearDown() override {
        ::Rx::FrameScheduler::Instance().Reset();
        Engine::ApplicationFocus::Instance().Reset();
        Common::PlayerPrefsStream::GetInstance().Reset();
        Common::DataStorage::Reset();
        Engine::Time::Reset();
    }
    // One frame of `seconds` of unscaled time.
    void Frame(double seconds = 0.1) {
        // The time is set first because the later steps may read it. The dispatcher is drained
        // before the updates, so work queued for the main thread takes effect in the same frame.
        _now += seconds;
        Engine::Time::BeginFrame(seconds, _now);
        Engine::MainThreadDispatcher::Instance().Drain();
        ::Rx::FrameScheduler::Instance().RunUpdate();
        ::Rx::FrameScheduler::Instance().RunLateUpdate();
    }
    void Seconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under a whole
        // number does not lose one: 9.9 gives 99 frames, 0.1 gives one, and 0.04 gives none.
        const int frames = static_cast<int>(seconds / 0.1 + 0.5);
        for (int i = 0; i < frames; ++i)
            Frame(0.1);
    }

private:
    double _now = 0.0;
};

}  // namespace Testing
