#pragma once

#include "framework/Firebase/RemoteConfig/ConfigValue.h"
#include "framework/Firebase/RemoteConfig/ConfigValueConversion.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Firebase::RemoteConfig {

// What a remote-configuration bridge answers from: the defaults the game set, the activated
// document, and a fetched one that waits for ActivateFetched. Getters read the activated value of
// a key, else its default, converted as the device's SDK converts it.
struct RemoteConfigValues {
    RemoteConfigDefaults defaults;
    Conversion::Values active;
    std::optional<Conversion::Values> fetched;

    std::optional<ConfigValue> Find(std::string_view key) const;
    std::optional<ConfigValue> Default(std::string_view key) const;
    // Makes the fetched document the active one; false when none was waiting.
    bool Activate();

    std::string Text(std::string_view key) const;  // empty when absent
    std::int64_t Long(std::string_view key) const;
    double Double(std::string_view key) const;
    bool Bool(std::string_view key) const;
};

}  // namespace Firebase::RemoteConfig
