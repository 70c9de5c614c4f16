#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <cmath>
#include <limits>

namespace Firebase::RemoteConfig::RecordJson {

std::string JoinPath(std::string_view outer, std::string_view inner) {
    if (inner.empty())
        return std::string(outer);
    if (outer.empty())
        return std::string(inner);
    return inner.front() == '[' ? std::string(outer) + std::string(inner)
                                : std::string(outer) + "." + std::string(inner);
}

bool ReadValue(JsonReader& reader, const Json& value, std::string_view path, std::int32_t& out) {
    if (!reader.Ok())
        return false;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (value.is_number()) {
        const double number = value.get<double>();
        if (std::trunc(number) == number && number >= lowest && number <= highest) {
            out = value.is_number_integer() ? static_cast<std::int32_t>(value.get<std::int64_t>())
                                            : static_cast<std::int32_t>(number);
            return true;
        }
    }
    return reader.Fail(path, "expected a 32-bit integer, got " + value.dump());
}

bool ReadValue(JsonReader& reader, const Json& value, std::string_view path, float& out) {
    if (!reader.Ok())
        return false;
    if (value.is_number()) {
        const double number = value.get<double>();
        if (std::abs(number) <= std::numeric_limits<float>::max()) {
            out = static_cast<float>(number);
            return true;
        }
    }
    return reader.Fail(path, "expected a number, got " + value.dump());
}

bool ReadValue(JsonReader& reader, const Json& value, std::string_view path, std::string& out) {
    if (!reader.Ok())
        return false;
    if (!value.is_string())
        return reader.Fail(path, "expected a text, got " + value.dump());
    out = value.get<std::string>();
    return true;
}

}  // namespace Firebase::RemoteConfig::RecordJson
