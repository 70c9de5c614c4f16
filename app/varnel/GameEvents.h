#pragma once

#include "app/varnel/AnalyticsRecorder.h"
#include "engine/core/Log.h"
#include "game/Flow/LevelProgressData.h"
#include "rx/CompositeDisposable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class VarnelGame;

namespace Varnel {

// Every event the game publishes, as one JSON object each: "t" (game seconds), "frame", "type"
// and the event's own fields. Also keeps the running totals of a run for its summary. What the
// game sends to analytics is written too: "analytics_event" {name, params} and "user_property"
// {key, value}; every sound that starts: "sound" {clip, source}.
class GameEvents {
public:
    using Sink = std::function<void(const nlohmann::ordered_json&)>;

    struct Totals {
        int won = 0;                // levels completed
        int lost = 0;               // levels that ended lost
        int continues = 0;          // losses turned into a continue
        int platforms = 0;          // platforms cleared
        int score = 0;              // arcade score now
        int best = 0;               // best score
        int interstitials = 0;      // interstitials the ad network showed
        int rewardedWatched = 0;    // rewarded videos watched to their end
        int creditsFromVideos = 0;  // credits the rewarded videos paid
    };

    // Subscribes at once to the game's streams and to warnings and errors of the log; `sink` may
    // be empty (totals only). `analytics`, made before the game, hands over what analytics heard
    // while the game was composed; none: only what is sent from now on is written.
    GameEvents(VarnelGame& game, Sink sink, std::shared_ptr<AnalyticsRecorder> analytics = {});
    ~GameEvents();
    GameEvents(const GameEvents&) = delete;
    GameEvents& operator=(const GameEvents&) = delete;

    const Totals& Current() const { return _totals; }
    // Levels played to their end (won or lost).
    int LevelsEnded() const { return _totals.won + _totals.lost; }
    // The type of the last event published, and how many were.
    const std::string& LastType() const { return _lastType; }
    std::int64_t Count() const { return _count; }

    // What the game asked of the ad network ("ad_call") and what the network answered
    // ("ad_event"), as its trace reports them; `interstitialShown` counts an interstitial on screen.
    void AdCall(const std::string& operation, const std::string& format);
    void AdEvent(const std::string& format, const std::string& event, const std::string& code,
                 bool interstitialShown);

    // The loading screen's lines, written before the game (and these events) exist:
    // "loading_progress" {stage, progress} after each stage of the game's construction, and
    // "consent" {answer, closed} for the answer on the consent panel.
    static nlohmann::ordered_json LoadingProgressLine(std::string_view stage, float progress);
    static nlohmann::ordered_json ConsentLine(std::string_view answer, bool closed);

private:
    static nlohmann::ordered_json Line(const char* type, nlohmann::ordered_json fields);
    void Publish(const char* type, nlohmann::ordered_json fields);

    Sink _sink;
    Totals _totals;
    Rx::CompositeDisposable _subscriptions;
    int _logSink = 0;
    bool _inLog = false;
    std::string _lastType;
    std::int64_t _count = 0;
    int _lastClearedPlatform = -1;
    int _lastClearedLevel = -1;
    int _startedPlatform = -1;
    std::optional<LevelProgressData> _lastProgress;
    std::shared_ptr<AnalyticsRecorder> _analytics;
};

}  // namespace Varnel
