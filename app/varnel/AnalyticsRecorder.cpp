/*
 * Turns analytics calls into JSON entries made of a type and its fields. Both observer callbacks
 * build their fields and go through Record, which hands the entry to the target or appends it to
 * the kept list while there is none. Setting a target drains that list into it in the order the
 * entries were heard.
 */
#include "app/varnel/AnalyticsRecorder.h"

#include "engine/core/Utf8.h"
#include "framework/Firebase/Analytics/DoubleFirebaseParameter.h"
#include "framework/Firebase/Analytics/FirebaseAnalytics.h"
#include "framework/Firebase/Analytics/LongFirebaseParameter.h"
#include "framework/Firebase/Analytics/StringFirebaseParameter.h"

namespace Varnel {

using Json = nlohmann::ordered_json;

namespace {

// Event texts may come from outside (a server's experiment name, a placement): the event log is
// JSON, which holds only valid UTF-8.
std::string ValidText(std::string_view text) {
    return Engine::Utf8::Sanitize(std::string(text));
}

}  // namespace

AnalyticsRecorder::AnalyticsRecorder() {
    Firebase::Analytics::FirebaseAnalytics::Instance().AddObserver(*this);
}

AnalyticsRecorder::~AnalyticsRecorder() {
    // The singleton was given a reference to this object, so it must let go of it before the
    // object ends.
    Firebase::Analytics::FirebaseAnalytics::Instance().RemoveObserver(*this);
}

void AnalyticsRecorder::SetTarget(Target target) {
    _target = std::move(target);
    if (!_target)
        return;
    // The list is moved out before the target runs, so an entry recorded from inside the target
    // goes straight to it and does not change the list being walked.
    auto kept = std::exchange(_kept, {});
    for (auto& [type, fields] : kept)
        _target(type, std::move(fields));
}

void AnalyticsRecorder::OnUserPropertySet(std::string_view key, std::string_view value) {
    Record("user_property", {{"key", ValidText(key)}, {"value", ValidText(value)}});
}

void AnalyticsRecorder::OnEventLogged(std::string_view name,
                                      std::span<const Firebase::Analytics::FirebaseParameterPtr> parameters) {
    Record("analytics_event", {{"name", ValidText(name)}, {"params", ParametersObject(parameters)}});
}

// A kept entry stores the type as a bare pointer, so it must be a string that outlives the
// recorder, such as the literals used above.
void AnalyticsRecorder::Record(const char* type, Json fields) {
    if (_target)
        _target(type, std::move(fields));
    else
        _kept.emplace_back(type, std::move(fields));
}

Json AnalyticsRecorder::ParametersObject(
    std::span<const Firebase::Analytics::FirebaseParameterPtr> parameters) {
    using namespace Firebase::Analytics;
    Json object = Json::object();
    for (const FirebaseParameterPtr& parameter : parameters) {
        if (!parameter)
            continue;
        const std::string key = ValidText(parameter->Key());
        // A parameter of any other class adds no field. If a key comes twice the later value wins:
        // level 1 and then level 2 leave only 2.
        if (auto* number = dynamic_cast<const LongFirebaseParameter*>(parameter.get()))
            object[key] = number->Value();
        else if (auto* real = dynamic_cast<const DoubleFirebaseParameter*>(parameter.get()))
            object[key] = real->Value();
        else if (auto* text = dynamic_cast<const StringFirebaseParameter*>(parameter.get()))
            object[key] = ValidText(text->Value());
    }
    return object;
}

}  // namespace Varnel
