#pragma once

#include "framework/Firebase/Analytics/IFirebaseAnalyticsObserver.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Varnel {

// What the game sends to analytics, as event-log entries: "analytics_event" {name, params} and
// "user_property" {key, value}. The user logs in while the game is being composed, before the
// event log exists: entries heard until a target is set are kept and handed over first.
class AnalyticsRecorder final : public Firebase::Analytics::IFirebaseAnalyticsObserver {
public:
    using Target = std::function<void(const char* type, nlohmann::ordered_json fields)>;

    AnalyticsRecorder();
    ~AnalyticsRecorder() override;
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    // Entries go to `target` from now on, the kept ones first; an empty target keeps them again.
    void SetTarget(Target target);

    void OnUserPropertySet(std::string_view key, std::string_view value) override;
    void OnEventLogged(std::string_view name,
                       std::span<const Firebase::Analytics::FirebaseParameterPtr> parameters) override;

    // An event's parameters as one JSON object, in their order, each with its own type.
    static nlohmann::ordered_json ParametersObject(
        std::span<const Firebase::Analytics::FirebaseParameterPtr> parameters);

private:
    void Record(const char* type, nlohmann::ordered_json fields);

    Target _target;
    std::vector<std::pair<const char*, nlohmann::ordered_json>> _kept;
};

}  // namespace Varnel
