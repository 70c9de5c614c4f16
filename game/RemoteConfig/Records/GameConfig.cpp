/*
 * Converts GameConfig to and from JSON; nlohmann::json finds both functions by argument-dependent
 * lookup, and their key names must match for a round trip.
 */
#include "game/RemoteConfig/Records/GameConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

void from_json(const nlohmann::json& json, GameConfig& config) {
    Firebase::RemoteConfig::RecordJson::Read(json, "nbLevelPerDifficulty", config.nbLevelPerDifficulty);
    Firebase::RemoteConfig::RecordJson::Read(json, "nbBallsPerDifficulty", config.nbBallsPerDifficulty);
}

void to_json(nlohmann::json& json, const GameConfig& config) {
    // The assignment replaces whatever `json` held before.
    json = nlohmann::json{{"nbLevelPerDifficulty", config.nbLevelPerDifficulty},
                          {"nbBallsPerDifficulty", config.nbBallsPerDifficulty}};
}
