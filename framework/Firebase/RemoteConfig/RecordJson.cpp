/*
 * Converts single JSON values to record fields and reports a mismatch by exception. The readers
 * throw with an empty path, and the callers that know the member name or array index put it in
 * front as the error travels outwards.
 */
#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <cmath>
#include <limits>

namespace Firebase::RemoteConfig {
namespace {

std::string Describe(const std::string& path, const std::string& problem) {
    return path.empty() ? problem : path + ": " + problem;
}

}  // namespace

// The base class is initialised first, so the message is composed before path and problem are
// moved into the members.
RecordJsonError::RecordJsonError(std::string path, std::string problem)
    : std::runtime_error(Describe(path, problem)), _path(std::move(path)), _problem(std::move(problem)) {}

namespace RecordJson {

std::string JoinPath(const std::string& outer, const std::string& inner) {
    // An empty inner path means the value itself was wrong, so no dot is added.
    if (inner.empty())
        return outer;
    return inner.front() == '[' ? outer + inner : outer + "." + inner;
}

void ReadValue(const Json& value, std::int32_t& out) {
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // 3 and 3.0 are the same integer; 3.5 is not one.
    if (value.is_number()) {
        // A double holds every 32-bit integer exactly, so the checks lose nothing for accepted
        // values.
        const double number = value.get<double>();
        if (std::trunc(number) == number && number >= lowest && number <= highest) {
            out = value.is_number_integer() ? static_cast<std::int32_t>(value.get<std::int64_t>())
                                            : static_cast<std::int32_t>(number);
            return;
        }
    }
    throw RecordJsonError({}, "expected a 32-bit integer, got " + value.dump());
}

void ReadValue(const Json& value, float& out) {
    if (value.is_number()) {
        const double number = value.get<double>();
        // Refuses 1e39, which is beyond the float range; lost precision is accepted.
        if (std::abs(number) <= std::numeric_limits<float>::max()) {
            out = static_cast<float>(number);
            return;
        }
    }
    throw RecordJsonError({}, "expected a number, got " + value.dump());
}

void ReadValue(const Json& value, std::string& out) {
    if (!value.is_string())
        throw RecordJsonError({}, "expected a text, got " + value.dump());
    out = value.get<std::string>();
}

}  // namespace RecordJson
}  // namespace Firebase::RemoteConfig
