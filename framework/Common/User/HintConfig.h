#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Common::User {

// What one hint costs.
struct HintConfig {
    std::int32_t cost = 0;  // credits

    friend bool operator==(const HintConfig&, const HintConfig&) = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HintConfig, cost)

}  // namespace Common::User
