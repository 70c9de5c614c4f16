/*
 * Test doubles that turn the outgoing analytics calls into lines of text, and a fixture that puts
 * them in place. The recorders for the bridge, attribution and crash reports append to one shared
 * list, so a single comparison checks content and order across the services. The fixture owns that
 * list and hands out references to it, so the list has to outlive the recorders' use. Tests
 * publish something, then take the list and compare it with the expected lines.
 */
#pragma once

#include "framework/Analytics/IAttributionSdk.h"
#include "framework/Analytics/ICrashReporter.h"
#include "framework/Analytics/IInternetReachability.h"
#include "framework/Analytics/StartupAnalyticsEventsController.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "framework/Common/User/UserSandbox.h"
#include "framework/Firebase/Analytics/FirebaseAnalytics.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

// Everything analytics sends, in one list so that the order across services shows:
// "id <guid>", "property <key>=<value>", "event <name> {<parameters' JSON>}",
// "callback <key>=<value>" (attribution), "crash <key>=<value>" (crash metadata).
using Sent = std::vector<std::string>;

class RecordingAnalyticsBridge final : public Firebase::Analytics::IFirebaseAnalyticsBridge {
public:
    explicit RecordingAnalyticsBridge(Sent& sent) : _sent(sent) {}
    void SetUserProperty(std::string_view key, std::optional<std::string_view> value) override {
        // An absent value is written as "<absent>", so it can be told from an empty one, which
        // leaves nothing after the equals sign.
        _sent.push_back("property " + std::string(key) + "=" + std::string(value.value_or("<absent>")));
    }
    void SetUserId(std::string_view userId) override { _sent.push_back("id " + std::string(userId)); }
    void LogEvent(std::string_view name,
                  std::span<const Firebase::Analytics::FirebaseParameterPtr> parameters) override {
        // The braces are added here around the joined pairs. Parameters appear in the order they
        // were passed, so expectations pin that order too.
        _sent.push_back("event " + std::string(name) + " {" + Firebase::Analytics::JoinJson(parameters) +
                        "}");
    }

private:
    Sent& _sent;
};

class RecordingAttribution final : public Analytics::IAttributionSdk {
public:
    explicit RecordingAttribution(Sent& sent) : _sent(sent) {}
    // Public so that a test can change it after the controller has started; Adid() returns
    // whatever it holds at the moment of the call.
    std::string adid;
    std::string Adid() const override { return adid; }
    void AddSessionCallbackParameter(std::string_view key, std::string_view value) override {
        _sent.push_back("callback " + std::string(key) + "=" + std::string(value));
    }

private:
    Sent& _sent;
};

class RecordingCrashReporter final : public Analytics::ICrashReporter {
public:
    explicit RecordingCrashReporter(Sent& sent) : _sent(sent) {}
    void SetUserMetadata(std::string_view key, std::string_view value) override {
        _sent.push_back("crash " + std::string(key) + "=" + std::string(value));
    }

private:
    Sent& _sent;
};

class FixedReachability final : public Analytics::IInternetReachability {
public:
    Analytics::NetworkReachability reachability =
        Analytics::NetworkReachability::ReachableViaLocalAreaNetwork;
    Analytics::NetworkReachability Reachability() const override { return reachability; }
};

// A stream interface fed by hand.
template <class Interface, class T>
class ManualStream : public Common::Rx::SubjectStream<T>, public Interface {
public:
    using Common::Rx::SubjectStream<T>::Subscribe;
};

// The process-wide state analytics touches, fresh for each test: the user sandbox, the
// analytics service over a recording bridge, the saved advertising identifier, the main-thread
// queue.
class AnalyticsSandbox : public UserSandbox {
protected:
    // Callbacks queued by an earlier test are dropped here, so they can't run when this test
    // drains the queue.
    AnalyticsSandbox() {
        Firebase::Analytics::FirebaseAnalytics::ResetInstance(
            std::make_unique<RecordingAnalyticsBridge>(sent));
        Analytics::StartupAnalyticsEventsController::ResetSavedAdid();
        Engine::MainThreadDispatcher::Instance().Clear();
    }
    // This body runs while the list still exists. The bridge sits in process-wide state with a
    // reference to the list, so it is replaced before the members go.
    ~AnalyticsSandbox() override {
        Engine::MainThreadDispatcher::Instance().Clear();
        Analytics::StartupAnalyticsEventsController::ResetSavedAdid();
        Firebase::Analytics::FirebaseAnalytics::ResetInstance();
    }

    // What was sent since the last call.
    Sent TakeSent() { return std::exchange(sent, {}); }

    // Declared ahead of the recorders built from it, and therefore destroyed after the fixture's
    // own handles on them.
    Sent sent;
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>(sent);
    std::shared_ptr<RecordingCrashReporter> crashReporter = std::make_shared<RecordingCrashReporter>(sent);
    std::shared_ptr<FixedReachability> reachability = std::make_shared<FixedReachability>();
};

}  // namespace Testing
