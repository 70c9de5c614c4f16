#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

// The shape of every level, from the remote configuration (key "gameConfig"). Two values are
// equal when both numbers are: the level flow rebuilds its platform array only on a real change.
struct GameConfig {
    std::int32_t nbLevelPerDifficulty = 0;  ///< regular platforms in every level
    std::int32_t nbBallsPerDifficulty = 0;  ///< ball budget of every level

    friend bool operator==(const GameConfig&, const GameConfig&) = default;
};

void from_json(const nlohmann::json& json, GameConfig& config);
void to_json(nlohmann::json& json, const GameConfig& config);
