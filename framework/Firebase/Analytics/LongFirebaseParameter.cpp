/*
 * Stores a key with a 64-bit integer and writes them as a JSON member, the number unquoted:
 * `"level":-3`.
 */
#include "framework/Firebase/Analytics/LongFirebaseParameter.h"

#include <fmt/format.h>

namespace Firebase::Analytics {

LongFirebaseParameter::LongFirebaseParameter(std::string key, std::int64_t value)
    : _key(std::move(key)), _value(value) {}

void LongFirebaseParameter::ToJson(std::string& builder) const {
    AppendQuoted(builder, _key);
    builder += ':';
    builder += fmt::format("{}", _value);
}

}  // namespace Firebase::Analytics
