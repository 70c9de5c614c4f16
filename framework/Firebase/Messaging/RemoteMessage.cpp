/*
 * Builds a RemoteMessage from the plugin's JSON and answers typed questions about its data map.
 * Parsing is all or nothing: the first member of a wrong kind fails the whole message. The data
 * values are kept as text and converted only when a caller asks, so a bad one there costs a
 * warning and the caller's default, not the message. Both ways share ParseWhole for integers held
 * in text.
 */
#include "framework/Firebase/Messaging/RemoteMessage.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace Firebase {
namespace {

using Engine::JsonReader;
using Json = nlohmann::json;

// Names the message in the reader's errors.
constexpr std::string_view Source = "remote message";

// The result points into the argument, which must outlive it. A text of blanks alone gives an
// empty view.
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
    // from_chars refuses a leading plus, so "+5" needs it removed to read as 5.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested first, so "99999999999" read as an int is reported as out of range and not as
    // malformed.
    if (error == std::errc::result_out_of_range)
        return Engine::Result<Int>::Failure("value out of range");
    // The end must be reached, or "12abc" would pass as 12 and "3.5" as 3.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return Engine::Result<Int>::Failure("not a whole number");
    return Engine::Result<Int>::Success(value);
}

// An integer member, which the plugin sends as a number or as a text holding one.
template <class Int>
bool ReadWhole(JsonReader& reader, const Json& object, std::string_view name, Int& out) {
    const Json* member = JsonReader::Find(object, name);
    // An absent member is no error: out keeps its default. Returning Ok() tells that case from a
    // failed lookup.
    if (!reader.Ok() || member == nullptr)
        return reader.Ok();
    const std::string path = JsonReader::Member("", name);
    constexpr auto min = std::numeric_limits<Int>::min();
    constexpr auto max = std::numeric_limits<Int>::max();
    if (member->is_number_integer()) {
        // JSON keeps non-negative integers as unsigned 64-bit values. They are compared as such,
        // because one above the signed maximum would turn negative if read as signed. For an int,
        // 3000000000 exceeds 2147483647 and fails; a fraction such as 5.0 is not an integer here
        // and falls through to the last error.
        const bool fits = member->is_number_unsigned()
                              ? member->get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                              : member->get<std::int64_t>() >= min && member->get<std::int64_t>() <= max;
        if (!fits)
            return reader.Fail(path, fmt::format("expected an integer from {} to {}", min, max));
        out = static_cast<Int>(member->get<std::int64_t>());
        return true;
    }
    if (member->is_string()) {
        auto parsed = ParseWhole<Int>(member->get<std::string>());
        if (!parsed)
            return reader.Fail(path, fmt::format("\"{}\": {}", member->get<std::string>(), parsed.Error()));
        out = parsed.Value();
        return true;
    }
    return reader.Fail(path, "expected an integer or a text holding one");
}

// `data` is a map of keys to values: every key is a member by design; a value that is not a text
// keeps its JSON text.
bool ReadData(JsonReader& reader, const Json& object, std::map<std::string, std::string, std::less<>>& out) {
    const Json* data = JsonReader::Find(object, "data");
    if (!reader.Ok() || data == nullptr)
        return reader.Ok();
    if (!data->is_object())
        return reader.Fail("data", "expected an object of keys and their values");
    // A number 5 is stored as "5" and a null as "null", so TryParseInfo can still read the number
    // later.
    for (const auto& [key, value] : data->items())
        out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return true;
}

bool ReadNotification(JsonReader& reader, const Json& object, Notification& out) {
    const Json* found = JsonReader::Find(object, "notification");
    // A message without a notification is valid and keeps the default one.
    if (!reader.Ok() || found == nullptr)
        return reader.Ok();
    const Json& n = *found;
    constexpr std::string_view path = "notification";
    // The chain stops at the first failure, leaving later members unread.
    return reader.ExpectObject(
               n, path,
               {"title", "titleLocalizationKey", "titleLocalizationArgs", "body", "bodyLocalizationKey",
                "bodyLocalizationArgs", "icon", "sound", "tag", "color", "clickAction"}) &&
           reader.Read(n, path, "title", out.title) &&
           reader.Read(n, path, "titleLocalizationKey", out.titleLocalizationKey) &&
           reader.Read(n, path, "titleLocalizationArgs", out.titleLocalizationArgs) &&
           reader.Read(n, path, "body", out.body) &&
           reader.Read(n, path, "bodyLocalizationKey", out.bodyLocalizationKey) &&
           reader.Read(n, path, "bodyLocalizationArgs", out.bodyLocalizationArgs) &&
           reader.Read(n, path, "icon", out.icon) && reader.Read(n, path, "sound", out.sound) &&
           reader.Read(n, path, "tag", out.tag) && reader.Read(n, path, "color", out.color) &&
           reader.Read(n, path, "clickAction", out.clickAction);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal would otherwise read past a shorter b. The
    // casts matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A missing key gives the default silently, while a value that does not parse also logs a warning.
// The type argument only names the kind in that warning.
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
    auto parsed = Engine::ParseJsonDocument(text, Source);
    if (!parsed)
        return Engine::Result<RemoteMessage>::Failure(parsed.Error());
    const Json& json = parsed.Value();
    JsonReader reader{std::string(Source)};
    RemoteMessage message;
    // Members are read in this order only while all before them succeeded, so the reader's error
    // belongs to the step that stopped the chain. A half-filled message is never returned.
    const bool read = reader.ExpectObject(json, "",
                                          {"from", "to", "collapseKey", "messageId", "messageType",
                                           "sentTime", "ttl", "data", "notification"}) &&
                      reader.Read(json, "", "from", message.from) &&
                      reader.Read(json, "", "to", message.to) &&
                      reader.Read(json, "", "collapseKey", message.collapseKey) &&
                      reader.Read(json, "", "messageId", message.messageId) &&
                      reader.Read(json, "", "messageType", message.messageType) &&
                      ReadWhole(reader, json, "sentTime", message.sentTime) &&
                      ReadWhole(reader, json, "ttl", message.ttl) && ReadData(reader, json, message.data) &&
                      ReadNotification(reader, json, message.notification);
    if (!read)
        return Engine::Result<RemoteMessage>::Failure(reader.Error());
    return Engine::Result<RemoteMessage>::Success(std::move(message));
}

bool RemoteMessage::TryParseInfo(std::string_view key, bool defaultValue) const {
    auto it = data.find(key);
    if (it == data.end())
        return defaultValue;
    // " TRUE " and "1" both give true; "yes" or an empty value gives the default with a warning.
    const std::string_view value = Trim(it->second);
    if (value == "1" || EqualsIgnoringCase(value, "true"))
        return true;
    if (value == "0" || EqualsIgnoringCase(value, "false"))
        return false;
    Engine::Log::WarningFormat("Try to read bool for key {0}, but value is {1} => {2}", key, it->second,
                               "not a boolean");
    return defaultValue;
}

// The type of the default picks the overload, and with it the range: a stored "3000000000" is
// returned here, but the int version warns and gives its default.
std::int64_t RemoteMessage::TryParseInfo(std::string_view key, std::int64_t defaultValue) const {
    return ParseInfoWhole<std::int64_t>(*this, key, defaultValue, "long");
}

int RemoteMessage::TryParseInfo(std::string_view key, int defaultValue) const {
    return ParseInfoWhole<int>(*this, key, defaultValue, "int");
}

std::string RemoteMessage::TryParseInfo(std::string_view key, std::string defaultValue) const {
    auto it = data.find(key);
    // The stored text comes back untrimmed, and an empty one is returned as it is, not replaced by
    // the default.
    return it == data.end() ? defaultValue : it->second;
}

// Without this overload a string literal as default would pick the bool version, since a pointer
// converts to bool before it converts to std::string. A null default counts as empty.
std::string RemoteMessage::TryParseInfo(std::string_view key, const char* defaultValue) const {
    return TryParseInfo(key, std::string(defaultValue ? defaultValue : ""));
}

// Reads comma-separated integers: "1,,2, 3" gives 1, 2 and 3, as empty parts are skipped and
// blanks around a number are trimmed. A part of blanks alone is not empty and fails.
std::vector<std::int64_t> RemoteMessage::TryParseInfoList(std::string_view key) const {
    auto it = data.find(key);
    if (it == data.end())
        return {};
    std::vector<std::int64_t> values;
    std::string_view rest = it->second;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        // Without a comma left, the part above took all the rest, and the empty view ends the
        // loop.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (part.empty())
            continue;
        auto parsed = ParseWhole<std::int64_t>(part);
        if (!parsed) {
            Engine::Log::WarningFormat("Try to read long for key {0}, but value is {1} => {2}", key,
                                       it->second, parsed.Error());
            // One bad part discards the numbers already read, so "1,x,3" gives an empty list, just
            // like a missing key.
            return {};
        }
        values.push_back(parsed.Value());
    }
    return values;
}

}  // namespace Firebase
