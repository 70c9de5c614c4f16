#include "framework/Firebase/RemoteConfig/RemoteConfigValues.h"

#include <utility>

namespace Firebase::RemoteConfig {

std::optional<ConfigValue> RemoteConfigValues::Find(std::string_view key) const {
    if (auto it = active.find(key); it != active.end())
        return ConfigValue(it->second);
    return Default(key);
}

std::optional<ConfigValue> RemoteConfigValues::Default(std::string_view key) const {
    for (const auto& [name, value] : defaults)
        if (name == key)
            return value;
    return std::nullopt;
}

bool RemoteConfigValues::Activate() {
    if (!fetched)
        return false;
    active = std::move(*fetched);
    fetched.reset();
    return true;
}

std::string RemoteConfigValues::Text(std::string_view key) const {
    const std::optional<ConfigValue> value = Find(key);
    return value ? Conversion::ToText(*value) : std::string();
}

std::int64_t RemoteConfigValues::Long(std::string_view key) const {
    const std::optional<ConfigValue> value = Find(key);
    return value ? Conversion::ToLongThrough32(key, *value) : 0;
}

double RemoteConfigValues::Double(std::string_view key) const {
    const std::optional<ConfigValue> value = Find(key);
    return value ? Conversion::ToDouble(key, *value) : 0.0;
}

bool RemoteConfigValues::Bool(std::string_view key) const {
    const std::optional<ConfigValue> value = Find(key);
    return value ? Conversion::ToBool(key, *value) : false;
}

}  // namespace Firebase::RemoteConfig
