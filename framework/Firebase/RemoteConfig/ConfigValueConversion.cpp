/*
 * Reads a ConfigValue, whichever of its four alternatives it holds, as the type a caller asks for,
 * and cuts a downloaded JSON object into texts by key. The conversions test the non-text
 * alternatives first and parse text last; a number in text counts only when the whole trimmed text
 * is one. A value that cannot be read is logged and gives 0 or false, while a bad download is
 * returned as a failure.
 */
#include "framework/Firebase/RemoteConfig/ConfigValueConversion.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace Firebase::RemoteConfig::Conversion {
namespace {

// Returns a view into the caller's text, so it must not outlive that text. Blank text leaves early
// because substr throws on npos.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// from_chars takes a minus but no plus, hence the prefix removal. The end check refuses leftovers:
// " +42 " gives 42, while "12a", "1.5" and numbers beyond 64 bits give nothing.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void WarnUnreadable(std::string_view key, const ConfigValue& value, std::string_view type) {
    Engine::Log::WarningFormat("Cannot read remote config {0} = \"{1}\" as {2}", key, ToText(value), type);
}

// Both limits are exact as doubles and included: 2147483647 fits, 2147483648 does not. NaN and
// infinities are refused.
bool FitsInt32(double value) {
    return std::isfinite(value) && value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// Sizes are compared first because std::equal reads as many characters of b as a has. The casts
// are needed since std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string ToText(const ConfigValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else {
                return fmt::format("{}", v);
            }
        },
        value);
}

// Only a double is rounded: the double 2.5 gives 2, but the text "2.5" is no integer, so it warns
// and gives 0.
std::int64_t ToLongThrough32(std::string_view key, const ConfigValue& value) {
    std::optional<double> number;
    if (const bool* b = std::get_if<bool>(&value)) {
        number = *b ? 1.0 : 0.0;
    } else if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
        // Doubles lose precision above 2^53, but integers that large are refused by the range
        // check anyway.
        number = static_cast<double>(*i);
    } else if (const double* d = std::get_if<double>(&value)) {
        number = std::nearbyint(*d);  // to the nearest, halves to even
    } else if (auto parsed = ParseInteger(std::get<std::string>(value))) {
        number = static_cast<double>(*parsed);
    }
    // Checked after rounding, so 2147483647.4 still passes. Without the check the cast to int32
    // would be undefined for larger values.
    if (!number || !FitsInt32(*number)) {
        WarnUnreadable(key, value, "a 32-bit integer");
        return 0;
    }
    return static_cast<std::int32_t>(*number);
}

double ToDouble(std::string_view key, const ConfigValue& value) {
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? 1.0 : 0.0;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    if (const double* d = std::get_if<double>(&value))
        return *d;
    if (auto parsed = ParseDouble(std::get<std::string>(value)))
        return *parsed;
    WarnUnreadable(key, value, "a number");
    return 0.0;
}

bool ToBool(std::string_view key, const ConfigValue& value) {
    if (const bool* b = std::get_if<bool>(&value))
        return *b;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value))
        return *i != 0;
    if (const double* d = std::get_if<double>(&value))
        return *d != 0.0;
    const std::string_view text = Trim(std::get<std::string>(value));
    if (EqualsIgnoringCase(text, "true") || text == "1")
        return true;
    if (EqualsIgnoringCase(text, "false") || text == "0")
        return false;
    // Reached by texts such as "2" (true) or "0.0" (false); blank text and "yes" end at the
    // warning.
    if (auto number = ParseDouble(text))
        return *number != 0.0;
    WarnUnreadable(key, value, "a boolean");
    return false;
}

// The service's values from a downloaded JSON object, `source` naming it in errors. Its members
// are the keys by design (a key may be served without a registered default, as "UserExperiment"
// is), so none is refused by name: each value is a record or a plain value that its own reader
// checks when the game asks for it, and a record refused there keeps its default.
Engine::Result<Values> ReadFetchedValues(std::string_view body, std::string_view source) {
    auto json = Engine::ParseJsonDocument(body, fmt::format("{0}: the answer is not JSON", source));
    if (!json)
        return Engine::Result<Values>::Failure(json.Error());
    Engine::JsonReader reader{std::string(source)};
    if (!json.Value().is_object()) {
        reader.Fail("", "the answer is not a JSON object");
        return Engine::Result<Values>::Failure(reader.Error());
    }
    Values values;
    // dump() would put quotes and escapes around a text member, so texts are copied as they stand;
    // the number 5 becomes "5" and null becomes "null".
    for (const auto& [key, member] : json.Value().items())
        values[key] = member.is_string() ? member.get<std::string>() : member.dump();
    return Engine::Result<Values>::Success(std::move(values));
}

}  // namespace Firebase::RemoteConfig::Conversion
