#pragma once

#include "engine/core/Random.h"
#include "framework/AdNetwork/Simulation/AdProfile.h"
#include "framework/Ads/Network/IAdNetwork.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Ads::Simulation {

// An interstitial or rewarded video on screen; seconds of the clock Tick is given.
struct PendingShow {
    AdFormat format = AdFormat::Interstitial;
    double elapsed = 0.0;
    double length = 0.0;
};

// One line of what happened: an operation the game called ("call"), or an event the network
// raised ("event"), with the error code of error events.
struct AdTrace {
    std::string kind;
    std::string operation;
    AdFormat format = AdFormat::Banner;
    std::string event;
    std::string code;
};

// An ad network a player can see, driven by an authored profile and a seed: the same seed and the
// same calls give the same ads. Loads answer after their latency; a show raises shown, then ends
// when it is answered (or, with auto-answer, when its length has run: an interstitial closes, a
// video plays to its end). Interstitials load by themselves once initialised, again after each
// show and, after a failed load, after the retry delay.
//
// Events are raised from a worker thread the network owns, as a real SDK does. With
// Clock::Stepped, Tick(now) returns only once the worker has raised every event due by `now`, so
// scripted runs are the same run after run; with Clock::RealTime the worker raises them as it
// gets to them. Operations, Tick, Answer and the trace belong to the main thread.
class SimulatedAdNetwork final : public Ads::Network::IAdNetwork {
public:
    enum class Clock { Stepped, RealTime };

    SimulatedAdNetwork(AdProfile profile, std::uint64_t seed, Clock clock);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    // The frame loop calls it every frame, before draining the main-thread dispatcher.
    void Tick(double now);
    std::optional<PendingShow> Pending() const;
    // False when nothing is pending.
    bool Answer(AdAnswer answer);
    // The player clicks the ad on screen (the pending show, else the visible banner); false when
    // there is nothing to click.
    bool Click();
    void SetAutoAnswer(bool automatic);
    void SetTrace(std::function<void(const AdTrace&)> trace);

    const AdProfile& Profile() const { return _profile; }
    // The last consent given; empty before any.
    std::optional<bool> Consent() const { return _consent; }
    bool BannerVisible() const;

    // IAdNetwork
    void SetApplicationKeys(const std::string& androidKey, const std::string& iosKey) override;
    void SetConsent(bool accepted) override;
    void InitializeInterstitials() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    void FetchRewarded() override;
    bool IsRewardedReady() const override;
    void ShowRewarded() override;
    void LoadBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    int BannerHeight() const override;
    void NativeLog(const std::string& message) override;
    void NativeToast(const std::string& message) override;
    Ads::Network::AdNetworkEvents& Events() override { return _events; }

    // IAdNetworkNames
    std::string BannerCurrentNetwork() const override;
    std::string BannerExpectedNetwork() const override;
    std::string InterstitialLastDisplayedNetwork() const override;
    std::string InterstitialNextExpectedNetwork() const override;
    std::string RewardedLastDisplayedNetwork() const override;
    std::string RewardedNextExpectedNetwork() const override;

private:
    // What an event does to the network's state when it is raised (under the lock).
    enum class Effect {
        None,
        BannerLoaded,
        BannerFailed,
        InterstitialReady,
        InterstitialFailed,
        RewardedReady,
        RewardedGone
    };
    struct Scheduled {
        double due = 0.0;
        std::uint64_t order = 0;
        Effect effect = Effect::None;
        std::size_t turn = 0;
        AdTrace trace;
        std::function<void()> raise;
    };

    void Call(std::string operation, AdFormat format, std::string detail = {});
    void Schedule(double due, AdFormat format, std::string event, std::string code,
                  Effect effect = Effect::None, std::size_t turn = 0);
    std::function<void()> Raiser(AdFormat format, const std::string& event, const std::string& code);
    void ScheduleLoad(AdFormat format);
    void EndShow(AdAnswer answer);
    std::string DrawErrorCode(AdFormat format);
    std::string NetworkName(AdFormat format, std::size_t turn) const;
    // True when the banner also appears (it was wanted on screen when it loaded).
    bool Apply(Effect effect, std::size_t turn);
    void FlushTrace();
    void Run();

    AdProfile _profile;
    Clock _clock;
    Engine::Random _random;
    Ads::Network::AdNetworkEvents _events;
    std::function<void(const AdTrace&)> _trace;
    std::optional<bool> _consent;
    bool _autoAnswer = false;

    // Main thread only.
    double _now = 0.0;
    bool _interstitialsStarted = false;
    bool _interstitialLoading = false;
    std::optional<double> _interstitialRetryAt;
    struct Show {
        AdFormat format;
        double startedAt;
    };
    std::optional<Show> _show;
    std::size_t _loads[3] = {0, 0, 0};  // loads asked per format: whose turn among the networks
    std::size_t _shown[3] = {0, 0, 0};  // 1 + the turn of the ad on screen or last displayed; 0: none yet

    // Shared with the worker, under _mutex.
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::vector<Scheduled> _queue;  // by (due, order)
    std::vector<AdTrace> _raised;
    std::uint64_t _nextOrder = 0;
    double _releasedUntil = -1.0;
    bool _raising = false;
    bool _stop = false;
    bool _bannerLoaded = false;
    bool _bannerVisible = false;
    bool _bannerResume = false;  // displayed when it failed: shown again once reloaded
    bool _interstitialReady = false;
    bool _rewardedReady = false;
    std::size_t _interstitialLoaded = 0;  // the network turn of the loaded ad
    std::size_t _rewardedLoaded = 0;
    std::size_t _bannerLoadedTurn = 0;

    std::thread _worker;
};

}  // namespace Ads::Simulation
