#pragma once

#include "engine/core/Result.h"
#include "framework/Firebase/RemoteConfig/ConfigValue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Firebase::RemoteConfig::Conversion {

// The service's values by key, as texts (a record is its JSON text).
using Values = std::map<std::string, std::string, std::less<>>;

// Text: the value as text ("true"/"false" for a boolean).
std::string ToText(const ConfigValue& value);
// The value through a 32-bit integer; 0 (with a warning naming `key`) when it is not one.
std::int64_t ToLongThrough32(std::string_view key, const ConfigValue& value);
// The value as a number; 0 (with a warning) when it is not one.
double ToDouble(std::string_view key, const ConfigValue& value);
// true/false (any case), 1/0, or a number other than 0; false (with a warning) otherwise.
bool ToBool(std::string_view key, const ConfigValue& value);

// The service's values from a downloaded JSON object, `source` naming it in errors: each member
// is the value of the key of that name (a text member as it stands, any other value as its JSON
// text). Anything but a JSON object fails.
Engine::Result<Values> ReadFetchedValues(std::string_view body, std::string_view source);

}  // namespace Firebase::RemoteConfig::Conversion
