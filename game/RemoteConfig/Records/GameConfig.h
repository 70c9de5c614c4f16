#pragma once

#include "framework/Firebase/RemoteConfig/RecordJson.h"

#include <cstdint>

// The shape of every level, from the remote configuration (key "gameConfig"). Two values are
// equal when both numbers are: the level flow rebuilds its platform array only on a real change.
struct GameConfig {
    std::int32_t nbLevelPerDifficulty = 0;  ///< regular platforms in every level
    std::int32_t nbBallsPerDifficulty = 0;  ///< ball budget of every level

    friend bool operator==(const GameConfig&, const GameConfig&) = default;
};

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              GameConfig& config);
// Values outside their documented range take the default's (docs/remote-config.md).
void KeepInRange(Firebase::RemoteConfig::RecordJson::Bounds& bounds, std::string_view path,
                 GameConfig& config, const GameConfig& defaults);
void to_json(nlohmann::json& json, const GameConfig& config);
