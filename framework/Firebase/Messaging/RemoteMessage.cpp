/*
 * Parses a cloud message from JSON and reads typed values out of its data entries. Parsing is
 * lenient: only text that is not a JSON object fails, while a missing or mistyped field keeps its
 * default. Data values are all stored as text, and the TryParseInfo family converts them on
 * demand, falling back to the caller's default and logging when a present value cannot be read.
 */
#include "framework/Firebase/Messaging/RemoteMessage.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace Firebase {
namespace {

using Json = nlohmann::json;

// Returns a view into `text`, not a copy, so it is valid only as long as the original characters
// are.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The integer in `text`, or why there is none.
template <class Int>
Engine::Result<Int> ParseWhole(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a leading minus but not a plus, so the plus is dropped first: " +42 "
    // gives 42.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested first so that a number too large for Int gets its own reason: "3000000000" is a whole
    // number but does not fit a 32-bit int.
    if (error == std::errc::result_out_of_range)
        return Engine::Result<Int>::Failure("value out of range");
    // The end check rejects trailing characters: "12a" parses 12 but stops before the `a`, so it
    // fails.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return Engine::Result<Int>::Failure("not a whole number");
    return Engine::Result<Int>::Success(value);
}

// A string gives its content without quotes; any other value gives its JSON text, so 5 becomes "5"
// and true becomes "true", which the typed readers can parse back.
std::string Text(const Json& member) {
    return member.is_string() ? member.get<std::string>() : member.dump();
}

// Leaves `out` untouched when the member is absent or not a string.
void ReadText(const Json& object, const char* name, std::string& out) {
    if (auto it = object.find(name); it != object.end() && it->is_string())
        out = it->get<std::string>();
}

// Elements that are not strings are kept as their JSON text rather than dropped, so the positions
// of the arguments do not shift.
void ReadTexts(const Json& object, const char* name, std::vector<std::string>& out) {
    if (auto it = object.find(name); it != object.end() && it->is_array())
        for (const Json& element : *it)
            out.push_back(Text(element));
}

// Accepts a JSON integer or a string holding one, such as 3600 or "3600". A fractional number,
// another type or an unreadable string leaves `out` as it was, without a log line.
template <class Int>
void ReadWhole(const Json& object, const char* name, Int& out) {
    auto it = object.find(name);
    if (it == object.end())
        return;
    if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        // Checked before the cast, so that with a 32-bit Int the value 3000000000 is ignored
        // instead of being cut to a different number.
        if (value >= std::numeric_limits<Int>::min() && value <= std::numeric_limits<Int>::max())
            out = static_cast<Int>(value);
    } else if (it->is_string()) {
        if (auto parsed = ParseWhole<Int>(it->get<std::string>()))
            out = parsed.Value();
    }
}

// The size comparison comes first because std::equal reads as many characters from `b` as `a` has.
// The casts are needed since tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A missing key is normal and returns the default silently; a key whose value cannot be read
// returns the default too, but leaves a warning with the reason.
template <class Int>
Int ParseInfoWhole(const RemoteMessage& message, std::string_view key, Int defaultValue, const char* type) {
    auto it = message.data.find(key);
    if (it == message.data.end())
        return defaultValue;
    auto parsed = ParseWhole<Int>(it->second);
    if (!parsed) {
        Engine::Log::WarningFormat("Try to read {0} for key {1}, but value is {2} => {3}", type, key,
                                   it->second, parsed.Error());
        return defaultValue;
    }
    return parsed.Value();
}

}  // namespace

Engine::Result<RemoteMessage> RemoteMessage::FromJson(std::string_view text) {
    auto parsed = Engine::ParseJson(text);
    if (!parsed)
        return Engine::Result<RemoteMessage>::Failure(parsed.Error());
    const Json& json = parsed.Value();
    if (!json.is_object())
        return Engine::Result<RemoteMessage>::Failure("a remote message is a JSON object");

    RemoteMessage message;
    ReadText(json, "from", message.from);
    ReadText(json, "to", message.to);
    ReadText(json, "collapseKey", message.collapseKey);
    ReadText(json, "messageId", message.messageId);
    ReadText(json, "messageType", message.messageType);
    ReadWhole(json, "sentTime", message.sentTime);
    ReadWhole(json, "ttl", message.ttl);
    // Nested objects and arrays are flattened to their JSON text, so no entry is lost because of
    // its type.
    if (auto data = json.find("data"); data != json.end() && data->is_object())
        for (const auto& [key, value] : data->items())
            message.data[key] = Text(value);
    // Without a notification object, the message keeps a default-constructed Notification.
    if (auto found = json.find("notification"); found != json.end() && found->is_object()) {
        const Json& n = *found;
        Notification& out = message.notification;
        ReadText(n, "title", out.title);
        ReadText(n, "titleLocalizationKey", out.titleLocalizationKey);
        ReadTexts(n, "titleLocalizationArgs", out.titleLocalizationArgs);
        ReadText(n, "body", out.body);
        ReadText(n, "bodyLocalizationKey", out.bodyLocalizationKey);
        ReadTexts(n, "bodyLocalizationArgs", out.bodyLocalizationArgs);
        ReadText(n, "icon", out.icon);
        ReadText(n, "sound", out.sound);
        ReadText(n, "tag", out.tag);
        ReadText(n, "color", out.color);
        ReadText(n, "clickAction", out.clickAction);
    }
    return Engine::Result<RemoteMessage>::Success(std::move(message));
}

// Accepts 1, 0, true and false, ignoring case and surrounding blanks: " TRUE " is true, while
// "yes" logs a warning and gives the default.
bool RemoteMessage::TryParseInfo(std::string_view key, bool defaultValue) const {
    auto it = data.find(key);
    if (it == data.end())
        return defaultValue;
    const std::string_view value = Trim(it->second);
    if (value == "1" || EqualsIgnoringCase(value, "true"))
        return true;
    if (value == "0" || EqualsIgnoringCase(value, "false"))
        return false;
    Engine::Log::WarningFormat("Try to read bool for key {0}, but value is {1} => {2}", key, it->second,
                               "not a boolean");
    return defaultValue;
}

std::int64_t RemoteMessage::TryParseInfo(std::string_view key, std::int64_t defaultValue) const {
    return ParseInfoWhole<std::int64_t>(*this, key, defaultValue, "long");
}

// Parses directly as int, so a value that fits only in 64 bits gives the default instead of being
// narrowed.
int RemoteMessage::TryParseInfo(std::string_view key, int defaultValue) const {
    return ParseInfoWhole<int>(*this, key, defaultValue, "int");
}

// The stored text is returned as it is, untrimmed; an entry that is present but empty gives an
// empty string, not the default.
std::string RemoteMessage::TryParseInfo(std::string_view key, std::string defaultValue) const {
    auto it = data.find(key);
    return it == data.end() ? defaultValue : it->second;
}

// Needed for literal defaults: without it, a `const char*` would convert to bool in preference to
// std::string and select the boolean overload. A null default counts as empty text.
std::string RemoteMessage::TryParseInfo(std::string_view key, const char* defaultValue) const {
    return TryParseInfo(key, std::string(defaultValue ? defaultValue : ""));
}

// Reads comma-separated integers, all or nothing: "1,,2," gives {1, 2}, but "1,x" logs a warning
// and gives an empty list, dropping the 1 already read. A missing key also gives an empty list,
// without a warning.
std::vector<std::int64_t> RemoteMessage::TryParseInfoList(std::string_view key) const {
    auto it = data.find(key);
    if (it == data.end())
        return {};
    std::vector<std::int64_t> values;
    std::string_view rest = it->second;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        // After the last part there is no comma, and the emptied view ends the loop.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // Skips only a part with no characters; one made of blanks goes on to the parser and fails
        // the list.
        if (part.empty())
            continue;
        auto parsed = ParseWhole<std::int64_t>(part);
        if (!parsed) {
            Engine::Log::WarningFormat("Try to read long for key {0}, but value is {1} => {2}", key,
                                       it->second, parsed.Error());
            return {};
        }
        values.push_back(parsed.Value());
    }
    return values;
}

}  // namespace Firebase
