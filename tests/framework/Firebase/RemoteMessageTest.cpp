/*
 * Checks how a push message in JSON becomes a RemoteMessage, how typed values are read from its
 * data map, and how the plugin turns host callbacks into events. Parsing is strict: an unknown or
 * mistyped member refuses the whole message, with an error that gives its path, while missing
 * members keep their defaults. Reading data is lenient: a value that does not convert gives the
 * fallback and a warning. The last test joins both sides, feeding text to the plugin's host and
 * recording which events subscribers get.
 */
#include "framework/Firebase/Messaging/FirebasePlugin.h"
#include "framework/Firebase/Messaging/RemoteMessage.h"
#include "rx/CompositeDisposable.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Engine::LogLevel;
using Firebase::FirebasePlugin;
using Firebase::RemoteMessage;

// Shared by the parsing test and the plugin test, which expects messageId "m-42". In data, rank is
// deliberately a number among strings, to show how non-text values are kept.
constexpr const char* FullMessage = R"({
  "from": "sender-1", "to": "device-9", "collapseKey": "bonus", "messageId": "m-42",
  "messageType": "data", "sentTime": 1700000000123, "ttl": 3600,
  "data": {"credits": "25", "double": "1", "levels": "3,,5,8", "name": "Spring", "rank": 7},
  "notification": {"title": "Gift", "titleLocalizationKey": "t.key", "titleLocalizationArgs": ["a", "b"],
                   "body": "Come back", "bodyLocalizationKey": "b.key", "bodyLocalizationArgs": ["c"],
                   "icon": "ic", "sound": "ding", "tag": "t", "color": "#ff0000", "clickAction": "OPEN"}
})";

// A refused message is reported and replaced by an empty one, so Value is not read from a failed
// result. EXPECT is used because ASSERT cannot leave a function that returns a value.
RemoteMessage Parse(const std::string& json) {
    auto message = RemoteMessage::FromJson(json);
    EXPECT_TRUE(message.Ok()) << message.Error();
    return message.Ok() ? message.Value() : RemoteMessage{};
}

TEST(RemoteMessageTest, ReadsEveryMemberOfThePluginsMessage) {
    const RemoteMessage message = Parse(FullMessage);

    EXPECT_EQ(message.from, "sender-1");
    EXPECT_EQ(message.to, "device-9");
    EXPECT_EQ(message.collapseKey, "bonus");
    EXPECT_EQ(message.messageId, "m-42");
    EXPECT_EQ(message.messageType, "data");
    // Too large for 32 bits, whose signed maximum is 2147483647, so this also shows that the field
    // is wider.
    EXPECT_EQ(message.sentTime, 1700000000123);
    EXPECT_EQ(message.ttl, 3600);
    EXPECT_EQ(message.data.at("credits"), "25");
    EXPECT_EQ(message.data.at("rank"), "7");  // non-text data values keep their JSON text
    EXPECT_EQ(message.notification.title, "Gift");
    EXPECT_EQ(message.notification.titleLocalizationArgs, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(message.notification.bodyLocalizationKey, "b.key");
    EXPECT_EQ(message.notification.bodyLocalizationArgs, (std::vector<std::string>{"c"}));
    EXPECT_EQ(message.notification.color, "#ff0000");
    EXPECT_EQ(message.notification.clickAction, "OPEN");
}

TEST(RemoteMessageTest, MissingMembersStayEmptyAndWholeNumbersMayComeAsText) {
    EXPECT_EQ(Parse("{}"), RemoteMessage{});
    // Spaces around the digits are accepted too: " 60 " gives 60.
    const RemoteMessage message = Parse(R"({"sentTime": "17", "ttl": " 60 "})");
    EXPECT_EQ(message.sentTime, 17);
    EXPECT_EQ(message.ttl, 60);
}

TEST(RemoteMessageTest, AMisspeltOrMistypedMemberRefusesTheWholeMessage) {
    struct Case {
        const char* json;
        // The expected start of the error. For "{broken" it is only the common prefix, which
        // leaves the JSON parser's own wording free to change.
        const char* error;
    };
    // The two numeric limits differ: 3000000000 is too large for the 32-bit ttl, while sentTime
    // fails only beyond signed 64 bits, here with 18446744073709551615. Nested errors give the
    // full path, with an index for array elements.
    const Case cases[] = {
        {R"({"from": "a", "colapseKey": "bonus"})", "remote message: colapseKey: unknown member"},
        {R"({"notification": {"title": "Gift", "titel": "Gift"}})",
         "remote message: notification.titel: unknown member"},
        {R"({"from": 5})", "remote message: from: expected a string"},
        {R"({"ttl": "x"})", "remote message: ttl: \"x\": not a whole number"},
        {R"({"ttl": 3000000000})", "remote message: ttl: expected an integer from -2147483648 to 2147483647"},
        {R"({"sentTime": 18446744073709551615})", "remote message: sentTime: expected an integer from"},
        {R"({"data": [1]})", "remote message: data: expected an object"},
        {R"({"notification": 3})", "remote message: notification: expected an object"},
        {R"({"notification": {"bodyLocalizationArgs": ["c", 4]}})",
         "remote message: notification.bodyLocalizationArgs[1]: expected a string"},
        {"[1]", "remote message: expected an object"},
        {"{broken", "remote message: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto message = RemoteMessage::FromJson(c.json);
        ASSERT_FALSE(message.Ok());
        // A search with rfind from position 0 can match only at the very start, so a result of 0
        // means the error begins with the expected text.
        EXPECT_EQ(message.Error().rfind(c.error, 0), 0u) << message.Error();
    }
    // Empty text is an error, unlike "{}", which gives an empty message.
    EXPECT_FALSE(RemoteMessage::FromJson("").Ok());
}

TEST(RemoteMessageTest, TryParseInfoConvertsDataValuesOrFallsBackWithALogLine) {
    RemoteMessage message;
    // 9000000000 fits a 64-bit integer but not a 32-bit one, so "big" can be read in one width and
    // fails in the other.
    message.data = {{"one", "1"},      {"zero", "0"},         {"yes", "True"},
                    {"count", " 25 "}, {"big", "9000000000"}, {"word", "many"}};
    Testing::LogCapture log;

    // The type of the second argument picks the conversion: bool, 64-bit integer, int or text. For
    // keys that are present, the fallback differs from the expected value, so falling back by
    // mistake would show.
    EXPECT_TRUE(message.TryParseInfo("one", false));
    EXPECT_FALSE(message.TryParseInfo("zero", true));
    EXPECT_TRUE(message.TryParseInfo("yes", false));
    EXPECT_TRUE(message.TryParseInfo("absent", true));
    EXPECT_EQ(message.TryParseInfo("count", std::int64_t{-1}), 25);
    EXPECT_EQ(message.TryParseInfo("big", std::int64_t{-1}), 9000000000);
    EXPECT_EQ(message.TryParseInfo("count", -1), 25);
    EXPECT_EQ(message.TryParseInfo("word", "fallback"), "many");
    EXPECT_EQ(message.TryParseInfo("absent", "fallback"), "fallback");
    // An absent key gives its fallback silently. Only a value that is present but does not convert
    // is logged.
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(message.TryParseInfo("big", -1), -1);
    EXPECT_EQ(message.TryParseInfo("word", std::int64_t{-1}), -1);
    EXPECT_TRUE(message.TryParseInfo("word", true));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Try to read int for key big, but value is 9000000000 => value out of range"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Try to read long for key word, but value is many => not a whole number"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Try to read bool for key word, but value is many => not a boolean"));
}

TEST(RemoteMessageTest, TryParseInfoListSplitsOnCommasDroppingEmptyParts) {
    RemoteMessage message;
    // The empty parts in "3,,5,8," come from the double and the trailing comma, and the result is
    // 3, 5, 8.
    message.data = {{"levels", "3,,5,8,"}, {"bad", "3,x,5"}, {"empty", ""}};
    Testing::LogCapture log;

    EXPECT_EQ(message.TryParseInfoList("levels"), (std::vector<std::int64_t>{3, 5, 8}));
    EXPECT_TRUE(message.TryParseInfoList("empty").empty());
    EXPECT_TRUE(message.TryParseInfoList("absent").empty());
    EXPECT_TRUE(log.Lines().empty());
    // One bad part discards the whole list: "3,x,5" gives nothing, not 3 and 5, and the warning
    // quotes the complete value.
    EXPECT_TRUE(message.TryParseInfoList("bad").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Try to read long for key bad, but value is 3,x,5 => not a whole number"));
}

TEST(FirebasePluginTest, PluginMessagesRaiseTheMatchingEvents) {
    FirebasePlugin plugin(nullptr);
    std::vector<std::string> seen;
    // Makes a handler that notes only its event's name. The generic parameter lets one helper
    // serve events with different payload types, and what may be kept as a pointer because the
    // names are string literals.
    auto keep = [&seen](const char* what) { return [&seen, what](const auto&) { seen.push_back(what); }; };
    Rx::CompositeDisposable subscriptions;
    subscriptions.Add(plugin.TokenRefreshEvent().Subscribe(keep("token")));
    subscriptions.Add(plugin.ErrorEvent().Subscribe(keep("error")));
    subscriptions.Add(plugin.MessageReceivedEvent().Subscribe(keep("message")));
    subscriptions.Add(plugin.FcmRegisteredEvent().Subscribe(keep("registered")));
    subscriptions.Add(plugin.FcmUnregisteredEvent().Subscribe(keep("unregistered")));
    subscriptions.Add(plugin.FcmRegisterErrorEvent().Subscribe(keep("register error")));
    subscriptions.Add(plugin.FcmUnregisterErrorEvent().Subscribe(keep("unregister error")));
    std::vector<RemoteMessage> messages;
    // A second subscriber on the same event keeps the message itself, since the first one notes
    // only that it came.
    subscriptions.Add(
        plugin.MessageReceivedEvent().Subscribe([&](const RemoteMessage& m) { messages.push_back(m); }));
    Testing::LogCapture log;

    auto& host = plugin.Host();
    host.OnTokenRefresh("tok");
    host.OnError("oops");
    host.OnMessageReceived(FullMessage);
    host.OnMessageReceived("not json");
    host.OnMessageReceived(R"({"messageID": "m-43"})");  // refused: no event, a warning
    host.OnFcmRegistered("tok");
    host.OnFcmUnregistered("");
    host.OnFcmRegisterError("e1");
    host.OnFcmUnregisterError("e2");

    // Nine host calls give seven events in call order, as the two refused messages raise none.
    EXPECT_EQ(seen, (std::vector<std::string>{"token", "error", "message", "registered", "unregistered",
                                              "register error", "unregister error"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].messageId, "m-42");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.ContainsSubstring("remote message: messageID: unknown member"));
    EXPECT_EQ(plugin.GetDeviceToken(), "");  // no device token on the desktop
}

}  // namespace
