/*
 * Plays the part of an ad SDK: it takes load and show calls, draws their outcome from a seeded
 * random source and raises the matching events from a worker thread. An operation never raises an
 * event itself; Schedule puts it in a queue sorted by due time, Tick releases the queue up to the
 * current time, and Run applies each item's state change and raises it. The clock, the running
 * show and the load counters belong to the main thread. The queue, the ready and banner flags and
 * the collected trace lines are shared with the worker under _mutex.
 */
#include "framework/AdNetwork/Simulation/SimulatedAdNetwork.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Ads::Simulation {

namespace {

constexpr std::string_view NotReadyCode = "Not Ready";

// Banner is 0, Interstitial 1 and Rewarded 2, used as the index into _loads and _shown.
std::size_t IndexOf(AdFormat format) {
    return static_cast<std::size_t>(format);
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdProfile profile, std::uint64_t seed, Clock clock)
    : _profile(std::move(profile)), _clock(clock), _random(seed) {
    // Started in the body, when all members have been constructed, since Run locks _mutex at once.
    _worker = std::thread([this] { Run(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep. Run tests _stop before it takes an item, so events still queued are
        // dropped, while join waits for a handler that is already running.
        _stop = true;
    }
    _wake.notify_all();
    _worker.join();
}

// ---- Main thread: the clock, the player's answers, the trace ----

void SimulatedAdNetwork::Tick(double now) {
    // Time never runs backwards: a tick of 3 after a tick of 5 leaves _now at 5.
    _now = std::max(_now, now);
    if (_interstitialRetryAt && _now >= *_interstitialRetryAt) {
        _interstitialRetryAt.reset();
        ScheduleLoad(AdFormat::Interstitial);
    }
    // Comes before the release below, so the closing events, due at _now, can go out in this same
    // tick. A rewarded video that runs its full length counts as completed; an interstitial is
    // just closed.
    if (_show && _autoAnswer && _now - _show->startedAt >= _profile.Of(_show->format).length)
        EndShow(_show->format == AdFormat::Interstitial ? AdAnswer::Close : AdAnswer::Complete);
    {
        std::unique_lock lock(_mutex);
        _releasedUntil = _now;
        _wake.notify_all();
        // A stepped clock waits until everything due has been raised, which makes runs repeatable.
        // Testing the queue alone would not do, as the worker removes an item before raising it;
        // _raising covers that gap. Handlers must not wait for the main thread here, because it is
        // blocked.
        if (_clock == Clock::Stepped)
            _idle.wait(lock, [this] { return !_raising && (_queue.empty() || _queue.front().due > _now); });
    }
    FlushTrace();
}

std::optional<PendingShow> SimulatedAdNetwork::Pending() const {
    if (!_show)
        return std::nullopt;
    return PendingShow{_show->format, _now - _show->startedAt, _profile.Of(_show->format).length};
}

bool SimulatedAdNetwork::Answer(AdAnswer answer) {
    if (!_show)
        return false;
    EndShow(answer);
    return true;
}

bool SimulatedAdNetwork::Click() {
    // A running show takes the click ahead of a banner, and the click does not end the show.
    if (_show) {
        Schedule(_now, _show->format, "clicked", {});
        return true;
    }
    bool banner = false;
    {
        std::lock_guard lock(_mutex);
        banner = _bannerLoaded && _bannerVisible;
    }
    if (banner)
        Schedule(_now, AdFormat::Banner, "clicked", {});
    return banner;
}

void SimulatedAdNetwork::SetAutoAnswer(bool automatic) {
    _autoAnswer = automatic;
}

void SimulatedAdNetwork::SetTrace(std::function<void(const AdTrace&)> trace) {
    _trace = std::move(trace);
}

bool SimulatedAdNetwork::BannerVisible() const {
    std::lock_guard lock(_mutex);
    // ShowBanner may come before the load has finished, so the visible flag alone is only a wish.
    return _bannerLoaded && _bannerVisible;
}

void SimulatedAdNetwork::FlushTrace() {
    std::vector<AdTrace> raised;
    {
        std::lock_guard lock(_mutex);
        // Swapped out under the lock and reported after it, so the callback may call methods that
        // lock _mutex.
        raised.swap(_raised);
    }
    if (_trace)
        for (const AdTrace& line : raised)
            _trace(line);
}

// Calls are traced at once on the calling thread, whereas events wait in _raised until the next
// FlushTrace.
void SimulatedAdNetwork::Call(std::string operation, AdFormat format, std::string detail) {
    if (_trace)
        _trace(AdTrace{"call", std::move(operation), format, {}, std::move(detail)});
}

// ---- The SDK's operations ----

void SimulatedAdNetwork::SetApplicationKeys(const std::string&, const std::string&) {
    // The keys identify the application to the network; the simulation needs none of them.
    Call("SetApplicationKeys", AdFormat::Banner);
}

void SimulatedAdNetwork::SetConsent(bool accepted) {
    _consent = accepted;
    Call("SetConsent", AdFormat::Banner, accepted ? "accepted" : "declined");
}

void SimulatedAdNetwork::InitializeInterstitials() {
    Call("InitializeInterstitials", AdFormat::Interstitial);
    // A repeated call is traced but must not start a second chain of loads; after the first one,
    // each ended show or failed load leads to the next.
    if (_interstitialsStarted)
        return;
    _interstitialsStarted = true;
    ScheduleLoad(AdFormat::Interstitial);
}

bool SimulatedAdNetwork::IsInterstitialReady() const {
    std::lock_guard lock(_mutex);
    // False during any show, a rewarded one included. _show is not guarded by the mutex, so this
    // belongs on the main thread.
    return _interstitialReady && !_show;
}

// Uses up the ready ad whether the show succeeds or fails. On success it sets _show, which then
// stays until Tick or Answer ends it.
void SimulatedAdNetwork::ShowInterstitial() {
    Call("ShowInterstitial", AdFormat::Interstitial);
    if (!IsInterstitialReady()) {
        Schedule(_now, AdFormat::Interstitial, "error", std::string(NotReadyCode));
        return;
    }
    std::size_t turn = 0;
    {
        // The ready flag is cleared and the turn read under one lock, so both refer to the same
        // load.
        std::lock_guard lock(_mutex);
        _interstitialReady = false;
        turn = _interstitialLoaded;
    }
    // Stored one higher so that 0 can mean nothing shown yet: load turn 0 is kept as 1, and
    // InterstitialLastDisplayedNetwork subtracts the 1 again.
    _shown[IndexOf(AdFormat::Interstitial)] = turn + 1;
    if (_random.NextDouble() < _profile.interstitial.errorRate) {
        Schedule(_now, AdFormat::Interstitial, "error", DrawErrorCode(AdFormat::Interstitial));
        ScheduleLoad(AdFormat::Interstitial);
        return;
    }
    Schedule(_now, AdFormat::Interstitial, "shown", {});
    _show = Show{AdFormat::Interstitial, _now};
}

void SimulatedAdNetwork::FetchRewarded() {
    Call("FetchRewarded", AdFormat::Rewarded);
    // Each call starts a load of its own, even while another is under way or an ad is ready.
    ScheduleLoad(AdFormat::Rewarded);
}

bool SimulatedAdNetwork::IsRewardedReady() const {
    std::lock_guard lock(_mutex);
    return _rewardedReady && !_show;
}

// Works like ShowInterstitial, except that no new load follows a failed or finished show; the
// caller has to call FetchRewarded again.
void SimulatedAdNetwork::ShowRewarded() {
    Call("ShowRewarded", AdFormat::Rewarded);
    if (!IsRewardedReady()) {
        Schedule(_now, AdFormat::Rewarded, "error", std::string(NotReadyCode));
        return;
    }
    std::size_t turn = 0;
    {
        std::lock_guard lock(_mutex);
        _rewardedReady = false;
        turn = _rewardedLoaded;
    }
    _shown[IndexOf(AdFormat::Rewarded)] = turn + 1;
    if (_random.NextDouble() < _profile.rewarded.errorRate) {
        Schedule(_now, AdFormat::Rewarded, "error", DrawErrorCode(AdFormat::Rewarded));
        return;
    }
    Schedule(_now, AdFormat::Rewarded, "shown", {});
    _show = Show{AdFormat::Rewarded, _now};
}

void SimulatedAdNetwork::LoadBanner() {
    Call("LoadBanner", AdFormat::Banner);
    ScheduleLoad(AdFormat::Banner);
}

void SimulatedAdNetwork::ShowBanner() {
    Call("ShowBanner", AdFormat::Banner);
    bool loaded = false;
    {
        std::lock_guard lock(_mutex);
        _bannerVisible = true;
        // Copied out because Schedule locks _mutex itself and must not be called with it held. If
        // nothing is loaded yet, Apply makes the banner appear when its load arrives.
        loaded = _bannerLoaded;
    }
    if (loaded) {
        Schedule(_now, AdFormat::Banner, "shown", {});
    }
}

void SimulatedAdNetwork::HideBanner() {
    Call("HideBanner", AdFormat::Banner);
    std::lock_guard lock(_mutex);
    _bannerVisible = false;
}

int SimulatedAdNetwork::BannerHeight() const {
    std::lock_guard lock(_mutex);
    // The height counts from the load on, even while the banner is hidden.
    return _bannerLoaded ? _profile.banner.height : 0;
}

void SimulatedAdNetwork::NativeLog(const std::string& message) {
    Call("NativeLog", AdFormat::Banner, message);
    Engine::Log::Info(message);
}

void SimulatedAdNetwork::NativeToast(const std::string& message) {
    Call("NativeToast", AdFormat::Banner, message);
}

std::string SimulatedAdNetwork::BannerCurrentNetwork() const {
    std::lock_guard lock(_mutex);
    return _bannerLoaded ? NetworkName(AdFormat::Banner, _bannerLoadedTurn) : std::string();
}

std::string SimulatedAdNetwork::BannerExpectedNetwork() const {
    // _loads counts the loads requested so far, which is also the turn number the next one will
    // get.
    return NetworkName(AdFormat::Banner, _loads[IndexOf(AdFormat::Banner)]);
}

std::string SimulatedAdNetwork::InterstitialLastDisplayedNetwork() const {
    const std::size_t shown = _shown[IndexOf(AdFormat::Interstitial)];
    return shown == 0 ? std::string() : NetworkName(AdFormat::Interstitial, shown - 1);
}

std::string SimulatedAdNetwork::InterstitialNextExpectedNetwork() const {
    std::lock_guard lock(_mutex);
    return NetworkName(AdFormat::Interstitial,
                       _interstitialReady ? _interstitialLoaded : _loads[IndexOf(AdFormat::Interstitial)]);
}

std::string SimulatedAdNetwork::RewardedLastDisplayedNetwork() const {
    const std::size_t shown = _shown[IndexOf(AdFormat::Rewarded)];
    return shown == 0 ? std::string() : NetworkName(AdFormat::Rewarded, shown - 1);
}

std::string SimulatedAdNetwork::RewardedNextExpectedNetwork() const {
    std::lock_guard lock(_mutex);
    return NetworkName(AdFormat::Rewarded,
                       _rewardedReady ? _rewardedLoaded : _loads[IndexOf(AdFormat::Rewarded)]);
}

// ---- Scheduling ----

std::string SimulatedAdNetwork::NetworkName(AdFormat format, std::size_t turn) const {
    const auto& networks = _profile.Of(format).networks;
    // Networks take turns: with two names, turns 0, 1 and 2 give the first, the second and the
    // first again.
    return networks.empty() ? std::string() : networks[turn % networks.size()];
}

std::string SimulatedAdNetwork::DrawErrorCode(AdFormat format) {
    const auto& codes = _profile.Of(format).errorCodes;
    if (codes.empty())
        return "Internal Error";
    // Relies on Range leaving out its upper bound: with a single code, Range(0, 1) has to give 0.
    return codes[static_cast<std::size_t>(_random.Range(0, static_cast<int>(codes.size())))];
}

// Draws the outcome when the load is requested and delivers it later: a request at 2.0 with a
// latency of 0.5 is due at 2.5. The ready flags change only then, through the Effect. Every call
// takes one random number, so the order of calls decides what a given seed produces.
void SimulatedAdNetwork::ScheduleLoad(AdFormat format) {
    const FormatProfile& p = _profile.Of(format);
    const std::size_t turn = _loads[IndexOf(format)]++;
    const bool filled = _random.NextDouble() < p.fillRate;
    const double due = _now + p.loadLatency;
    switch (format) {
        case AdFormat::Banner:
            if (filled)
                Schedule(due, format, "loaded", {}, Effect::BannerLoaded, turn);
            else
                Schedule(due, format, "error", std::string(NoFillCode), Effect::BannerFailed, turn);
            break;
        case AdFormat::Interstitial:
            if (filled) {
                Schedule(due, format, "cached", {}, Effect::InterstitialReady, turn);
            } else {
                Schedule(due, format, "error", std::string(NoFillCode), Effect::InterstitialFailed, turn);
                // Counted from the failure, not from the request: due at 2.5 with a delay of 10,
                // the retry starts in the first Tick at 12.5 or later. Only interstitials reload
                // by themselves.
                _interstitialRetryAt = due + p.retryDelay;
            }
            break;
        case AdFormat::Rewarded:
            if (filled)
                Schedule(due, format, "fetched", {}, Effect::RewardedReady, turn);
            else
                Schedule(due, format, "fetchError", std::string(NoFillCode), Effect::RewardedGone, turn);
            break;
    }
}

// Requires a running show, which Tick and Answer check first.
void SimulatedAdNetwork::EndShow(AdAnswer answer) {
    const AdFormat format = _show->format;
    // Cleared before the next load is scheduled, and only after the format has been copied out of
    // it.
    _show.reset();
    const std::string code = answer == AdAnswer::NoFill  ? std::string(NoFillCode)
                             : answer == AdAnswer::Error ? DrawErrorCode(format)
                                                         : std::string();
    if (format == AdFormat::Interstitial) {
        if (code.empty())
            Schedule(_now, format, "hidden", {});
        else
            Schedule(_now, format, "error", code);
        // However the show ended, the next interstitial is requested at once.
        ScheduleLoad(AdFormat::Interstitial);
        return;
    }
    switch (answer) {
        case AdAnswer::Complete:
            // Both events are due at the same time; completed comes first because it is scheduled
            // first.
            Schedule(_now, format, "completed", {});
            Schedule(_now, format, "hidden", {});
            break;
        case AdAnswer::Close:
            Schedule(_now, format, "hidden", {});
            break;
        case AdAnswer::Error:
            Schedule(_now, format, "error", code);
            break;
        case AdAnswer::NoFill:
            // The video could not be served after all: the network has none ready any more.
            Schedule(_now, format, "error", code, Effect::RewardedGone);
            break;
    }
}

// Binds an event name to the member of _events that it stands for. The closure refers to that
// member and owns a copy of the code, so it stays valid in the queue after the arguments are gone.
// A name that matches nothing ends up as the format's error event.
std::function<void()> SimulatedAdNetwork::Raiser(AdFormat format, const std::string& event,
                                                 const std::string& code) {
    auto& e = _events;
    auto unit = [](Ads::Network::AdEvent<>& target) {
        return std::function<void()>([&target] { target.Raise(); });
    };
    auto coded = [&code](Ads::Network::AdEvent<std::string>& target) {
        return std::function<void()>([&target, code] { target.Raise(code); });
    };
    switch (format) {
        case AdFormat::Banner:
            if (event == "loaded")
                return unit(e.bannerLoaded);
            if (event == "shown")
                return unit(e.bannerShown);
            if (event == "clicked")
                return unit(e.bannerClicked);
            return coded(e.bannerError);
        case AdFormat::Interstitial:
            if (event == "cached")
                return unit(e.interstitialCached);
            if (event == "shown")
                return unit(e.interstitialShown);
            if (event == "clicked")
                return unit(e.interstitialClicked);
            if (event == "hidden")
                return unit(e.interstitialHidden);
            return coded(e.interstitialError);
        case AdFormat::Rewarded:
            break;
    }
    if (event == "fetched")
        return unit(e.rewardedFetched);
    if (event == "fetchError")
        return coded(e.rewardedFetchError);
    if (event == "shown")
        return unit(e.rewardedShown);
    if (event == "completed")
        return unit(e.rewardedCompleted);
    if (event == "clicked")
        return unit(e.rewardedClicked);
    if (event == "hidden")
        return unit(e.rewardedHidden);
    return coded(e.rewardedError);
}

void SimulatedAdNetwork::Schedule(double due, AdFormat format, std::string event, std::string code,
                                  Effect effect, std::size_t turn) {
    Scheduled item;
    item.due = due;
    item.effect = effect;
    item.turn = turn;
    // Must be built before the next line moves event and code away, because Raiser selects by the
    // name.
    item.raise = Raiser(format, event, code);
    item.trace = AdTrace{"event", {}, format, std::move(event), std::move(code)};
    {
        std::lock_guard lock(_mutex);
        // Breaks ties between equal due times, so events leave in the order they were scheduled.
        item.order = _nextOrder++;
        auto at =
            std::upper_bound(_queue.begin(), _queue.end(), item, [](const Scheduled& a, const Scheduled& b) {
                return a.due < b.due || (a.due == b.due && a.order < b.order);
            });
        // Keeps the queue sorted, which lets Run look at the front item alone.
        _queue.insert(at, std::move(item));
    }
    // After a Tick its time is already released, so an item due at _now can be raised before the
    // next Tick.
    _wake.notify_all();
}

// ---- Worker thread ----

bool SimulatedAdNetwork::Apply(Effect effect, std::size_t turn) {
    switch (effect) {
        case Effect::None:
            break;
        case Effect::BannerLoaded: {
            _bannerLoaded = true;
            _bannerLoadedTurn = turn;
            const bool appears = _bannerVisible || _bannerResume;
            _bannerResume = false;
            if (appears)
                _bannerVisible = true;
            return appears;
        }
        case Effect::BannerFailed:
            _bannerResume = _bannerResume || (_bannerLoaded && _bannerVisible);
            _bannerLoaded = false;
            break;
        case Effect::InterstitialReady:
            _interstitialReady = true;
            _interstitialLoaded = turn;
            break;
        case Effect::InterstitialFailed:
            _interstitialReady = false;
            break;
        case Effect::RewardedReady:
            _rewardedReady = true;
            _rewardedLoaded = turn;
            break;
        case Effect::RewardedGone:
            _rewardedReady = false;
            break;
    }
    return false;
}

void SimulatedAdNetwork::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // Sleeps until the earliest item falls within the time Tick has released; an item due at
        // 2.5 stays put while _releasedUntil is 2.4.
        _wake.wait(lock,
                   [this] { return _stop || (!_queue.empty() && _queue.front().due <= _releasedUntil); });
        if (_stop)
            return;
        Scheduled item = std::move(_queue.front());
        _queue.erase(_queue.begin());
        _raising = true;
        const bool bannerAppears = Apply(item.effect, item.turn);
        // Handlers run without the lock, since they may call methods that take it.
        lock.unlock();
        try {
            item.raise();
            if (bannerAppears)
                _events.bannerShown.Raise();
        } catch (const std::exception& error) {
            Engine::Log::ErrorFormat("An ad event handler failed: {0}", error.what());
        } catch (...) {
            Engine::Log::Error("An ad event handler failed");
        }
        lock.lock();
        // Recorded before _raising is cleared, so that a stepped Tick finds these lines when it
        // flushes the trace.
        _raised.push_back(std::move(item.trace));
        if (bannerAppears)
            _raised.push_back(AdTrace{"event", {}, AdFormat::Banner, "shown", {}});
        _raising = false;
        _idle.notify_all();
    }
}

}  // namespace Ads::Simulation
