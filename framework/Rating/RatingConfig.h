#pragma once

#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <cstdint>

namespace Rating {

// The rating prompt record of the remote configuration (key "ratingConfig").
struct RatingConfig {
    std::int32_t minLevelIndex = 0;  ///< level index before which the prompt never shows
    std::int32_t rate = 0;           ///< levels between two prompts
    std::int32_t maxShowing = 0;     ///< prompts at most

    friend bool operator==(const RatingConfig&, const RatingConfig&) = default;
};

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              RatingConfig& config);
// Values outside their documented range take the default's (docs/remote-config.md).
void KeepInRange(Firebase::RemoteConfig::RecordJson::Bounds& bounds, std::string_view path,
                 RatingConfig& config, const RatingConfig& defaults);
void to_json(nlohmann::json& json, const RatingConfig& config);

}  // namespace Rating
