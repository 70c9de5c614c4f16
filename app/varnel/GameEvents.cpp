/*
 * Turns what happens in the game into JSON records for one sink, and keeps running totals
 * alongside. The constructor subscribes to the scene's streams, the credit movements, the sounds,
 * the analytics recorder and the log; ad calls and ad events are passed in by the caller. All of
 * these go through Publish, which counts the event and has Line add the time, frame and type. The
 * callbacks capture this, so the destructor disconnects them before the members go.
 */
#include "app/varnel/GameEvents.h"

#include "di/Container.h"
#include "engine/core/Time.h"
#include "framework/Advertising/RewardedRequests.h"
#include "framework/Audio/SoundManager.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/User/User.h"
#include "framework/ViewManager/IViewChangedStream.h"
#include "game/Flow/ICreditsGainOnLevelStream.h"
#include "game/Flow/ILevelBeginStream.h"
#include "game/Flow/ILevelCompleteStream.h"
#include "game/Flow/ILevelFailedStream.h"
#include "game/Flow/Interfaces/IArcadeScoreStream.h"
#include "game/Flow/Interfaces/IEndGameFlowEndedStream.h"
#include "game/Flow/Interfaces/ILevelProgressStream.h"
#include "game/Scene/VarnelGame.h"

#include <cmath>
#include <utility>

namespace Varnel {
namespace {

using Json = nlohmann::ordered_json;
using Common::LevelDesign::LevelStartData;

// Shared by the four level events so that their records carry the same fields. The ordered JSON
// type keeps them in the order written here.
Json LevelFields(const LevelStartData& data) {
    return Json{{"levelIndex", data.LevelIndex()},
                {"levelId", data.LevelId()},
                {"latticeType", Common::LevelDesign::ToString(data.LatticeType())},
                {"nbTry", data.NbTry()}};
}

// Shares are printed rounded so that the lines read the same on every machine.
double Rounded(float value) {
    // Keeps four decimals: 0.123456 becomes 1234.56, rounds to 1235 and gives 0.1235.
    return std::round(static_cast<double>(value) * 10000.0) / 10000.0;
}

// Subscribes to the scene's stream of that interface. A stream the scene lacks (its Resolve has
// logged which) is left out: its events are not written, and the others still are.
template <typename Stream, typename OnNext>
void Listen(Di::Container& scene, Rx::CompositeDisposable& subscriptions, OnNext&& onNext) {
    // The subscription is handed to the composite, so disposing that one object ends them all.
    if (auto stream = scene.Resolve<Stream>())
        subscriptions.Add(stream->Subscribe(std::forward<OnNext>(onNext)));
}

}  // namespace

GameEvents::GameEvents(VarnelGame& game, Sink sink, std::shared_ptr<AnalyticsRecorder> analytics)
    : _sink(std::move(sink)),
      _analytics(analytics ? std::move(analytics) : std::make_shared<AnalyticsRecorder>()) {
    // A recorder is created when none is given, so _analytics can be used here and in the
    // destructor without a null check.
    _analytics->SetTarget([this](const char* type, Json fields) { Publish(type, std::move(fields)); });
    Di::Container& scene = game.SceneContainer();

    Listen<ViewManager::IViewChangedStream>(
        scene, _subscriptions, [this](const ViewManager::ViewChangeData& change) {
            Publish("view_changed",
                    {{"viewIn", change.viewIn}, {"viewOut", change.viewOut}, {"action", change.action}});
        });
    Listen<Common::LevelDesign::ILevelInitializedStream>(scene, _subscriptions,
                                                         [this](const LevelStartData& data) {
                                                             // Lets a replayed level count its platforms again.
                                                             // Without this, clearing platform 0 of level 4,
                                                             // failing and clearing it again would match the
                                                             // remembered pair and add nothing to the total.
                                                             _lastClearedPlatform = -1;
                                                             Publish("level_initialized", LevelFields(data));
                                                         });
    Listen<Common::LevelDesign::ILevelBeginStream>(scene, _subscriptions, [this](const LevelStartData& data) {
        Publish("level_begin", LevelFields(data));
    });
    Listen<Common::LevelDesign::ILevelCompleteStream>(scene, _subscriptions,
                                                      [this](const LevelStartData& data) {
                                                          ++_totals.won;
                                                          Publish("level_complete", LevelFields(data));
                                                      });
    Listen<Common::LevelDesign::ILevelFailedStream>(
        scene, _subscriptions,
        [this](const LevelStartData& data) { Publish("level_failed", LevelFields(data)); });
    Listen<ILevelProgressStream>(scene, _subscriptions, [this](const LevelProgressData& data) {
        // The stream repeats its record every frame of a shot: a line is written when it changes.
        if (_lastProgress && *_lastProgress == data)
            return;
        // The comparison uses the unrounded record, so two successive lines can still print alike:
        // 0.33331 and 0.33334 both come out as 0.3333.
        _lastProgress = data;
        const int level = data.levelStartData.LevelIndex();
        // When one record brings a new platform, platform_start is written before its
        // level_progress line. A record with no platforms writes only the latter.
        if (data.nbPlatform > 0 && data.currentPlatform != _startedPlatform) {
            _startedPlatform = data.currentPlatform;
            Publish("platform_start", {{"current", data.currentPlatform}});
        }
        // A platform counts once, when its cleared share first reaches the whole.
        if (data.progress >= 1.0f &&
            (data.currentPlatform != _lastClearedPlatform || level != _lastClearedLevel)) {
            // Level and platform are remembered together, so later records of the same cleared
            // platform, changed in some other field, do not count it twice.
            _lastClearedPlatform = data.currentPlatform;
            _lastClearedLevel = level;
            ++_totals.platforms;
        }
        Publish("level_progress", {{"nbPlatform", data.nbPlatform},
                                   {"currentPlatform", data.currentPlatform},
                                   {"progress", Rounded(data.progress)}});
    });
    Listen<IArcadeScoreStream>(scene, _subscriptions, [this](const ScoreData& score) {
        // Score and best are overwritten with the latest values, unlike the counters, which add
        // up.
        _totals.score = score.Current();
        _totals.best = score.Best();
        Publish("score", {{"current", score.Current()},
                          {"best", score.Best()},
                          {"scored", score.Scored()},
                          {"grouped", score.Grouped()}});
    });
    Listen<ICreditsGainOnLevelStream>(scene, _subscriptions, [this](int count) {
        Publish("level_credits", {{"count", count}});
    });
    // Credit movements come from User directly and not from the scene container, so this
    // subscription does not go through Listen. Each movement is written, but only those with the
    // rewarded-video reason add to creditsFromVideos.
    _subscriptions.Add(Common::User::User::GetCreditMovement().Subscribe(
        [this](const Common::User::CreditMovement& movement) {
            if (movement.reason == Common::User::CreditMovementReason::RewardedVideo)
                _totals.creditsFromVideos += movement.amount;
            Publish("credit_movement", {{"amount", movement.amount},
                                        {"reason", Common::User::ToString(movement.reason)},
                                        {"newStock", movement.newStock}});
        }));
    Listen<IEndGameFlowEndedStream>(scene, _subscriptions, [this](EndGameFlowEndedResult result) {
        // Losses and continues are counted from the end-of-game result, not from level_failed,
        // which adds to no total. A failed level that ends in Continue therefore raises continues
        // and leaves lost alone. Other results are only written.
        if (result == EndGameFlowEndedResult::Lost)
            ++_totals.lost;
        else if (result == EndGameFlowEndedResult::Continue)
            ++_totals.continues;
        Publish("end_game_result", {{"result", ToString(result)}});
    });
    Listen<Ads::IWantToShowRewardedStream>(
        scene, _subscriptions, [this](const Ads::RewardedAdSourceType& request) {
            Publish("rewarded_request", {{"source", request.source},
                                         {"simpleFlow", request.simpleFlow},
                                         {"shouldOverrideAmount", request.shouldOverrideAmount},
                                         {"overrideAmount", request.overrideAmount}});
        });
    Listen<Ads::IRewardedEndedStream>(scene, _subscriptions, [this](const Ads::AdRewardData& outcome) {
        // Only an outcome with a reward counts as watched; one without is still written, with its
        // error and shown flags.
        if (outcome.hasReward)
            ++_totals.rewardedWatched;
        Publish("rewarded_ended", {{"hasReward", outcome.hasReward},
                                   {"isError", outcome.isError},
                                   {"wasShown", outcome.wasShown},
                                   {"source", outcome.source.source}});
    });
    // The manager is looked up once, here. If it does not exist yet, this object writes no sound
    // events, even if one appears later.
    if (auto* sounds = Audio::SoundManager::GetInstance())
        _subscriptions.Add(sounds->OnPlayed().Subscribe([this](const Audio::SoundPlayed& played) {
            Publish("sound", {{"clip", played.clip}, {"source", played.source}});
        }));
    Listen<Ads::IInterstitialWantToShowStream>(
        scene, _subscriptions, [this](Rx::Unit) { Publish("interstitial_request", Json::object()); });

    _logSink = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view text) {
        // Information messages are left out. So is anything logged while a log record is being
        // published, because the sink may itself log a warning and would otherwise re-enter this
        // callback without end.
        if (level == Engine::LogLevel::Information || _inLog)
            return;
        _inLog = true;  // a sink that logs must not loop
        Publish("log", {{"level", level == Engine::LogLevel::Warning ? "warning" : "error"},
                        {"text", std::string(text)}});
        _inLog = false;
    });
}

GameEvents::~GameEvents() {
    // The recorder is shared and may outlive this object, so its target, which captures this, is
    // replaced with an empty one.
    _analytics->SetTarget({});
    Engine::Log::RemoveSink(_logSink);
    _subscriptions.Dispose();
}

void GameEvents::AdCall(const std::string& operation, const std::string& format) {
    Publish("ad_call", {{"operation", operation}, {"format", format}});
}

void GameEvents::AdEvent(const std::string& format, const std::string& event, const std::string& code,
                         bool interstitialShown) {
    // The caller decides what counts as a shown interstitial; the format and event strings are
    // written but not interpreted.
    if (interstitialShown)
        ++_totals.interstitials;
    Publish("ad_event", {{"format", format}, {"event", event}, {"code", code}});
}

// Builds and returns the record without publishing it, so it neither reaches the sink nor changes
// the count or last type. Progress keeps three decimals: 0.66667 becomes 0.667.
Json GameEvents::LoadingProgressLine(std::string_view stage, float progress) {
    return Line("loading_progress",
                {{"stage", std::string(stage)}, {"progress", std::round(progress * 1000.0) / 1000.0}});
}

// Like the loading line, this is only returned, and passing it on is up to the caller.
Json GameEvents::ConsentLine(std::string_view answer, bool closed) {
    return Line("consent", {{"answer", std::string(answer)}, {"closed", closed}});
}

Json GameEvents::Line(const char* type, Json fields) {
    // Game time is rounded to milliseconds, so 12.34567 s is written as 12.346.
    Json line{{"t", std::round(Engine::Time::GameTime() * 1000.0) / 1000.0},
              {"frame", Engine::Time::FrameCount()},
              {"type", type}};
    // The event's fields follow the three common ones. A field named t, frame or type would
    // replace the common value, so event fields need other names.
    for (auto& [key, value] : fields.items())
        line[key] = value;
    return line;
}

void GameEvents::Publish(const char* type, Json fields) {
    // The last type and the count are updated even with no sink, so they reflect published events
    // whether or not anything is written.
    _lastType = type;
    ++_count;
    if (!_sink)
        return;
    _sink(Line(type, std::move(fields)));
}

}  // namespace Varnel
