#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Firebase::RemoteConfig {

// A default value registered with the remote configuration service.
using ConfigValue = std::variant<bool, std::int64_t, double, std::string>;

// Default values by key, in registration order (the order the service receives them in).
using RemoteConfigDefaults = std::vector<std::pair<std::string, ConfigValue>>;

}  // namespace Firebase::RemoteConfig
