#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace Rating {

// The rating prompt record of the remote configuration (key "ratingConfig").
struct RatingConfig {
    std::int32_t minLevelIndex = 0;  ///< level index before which the prompt never shows
    std::int32_t rate = 0;           ///< levels between two prompts
    std::int32_t maxShowing = 0;     ///< prompts at most

    friend bool operator==(const RatingConfig&, const RatingConfig&) = default;
};

void from_json(const nlohmann::json& json, RatingConfig& config);
void to_json(nlohmann::json& json, const RatingConfig& config);

}  // namespace Rating
