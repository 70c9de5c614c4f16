/*
 * Reads, range-checks and writes the two per-level counts under the same two member names, so what
 * to_json writes has the shape ReadJson expects.
 */
#include "game/RemoteConfig/Records/GameConfig.h"

#include "framework/Firebase/RemoteConfig/RecordJson.h"

namespace RecordJson = Firebase::RemoteConfig::RecordJson;

bool ReadJson(Engine::JsonReader& reader, const nlohmann::json& json, std::string_view path,
              GameConfig& config) {
    // The chain stops at the first failure, so on false config may already hold a new level count
    // beside the old ball count.
    return reader.ExpectObject(json, path, {"nbLevelPerDifficulty", "nbBallsPerDifficulty"}) &&
           RecordJson::Read(reader, json, path, "nbLevelPerDifficulty", config.nbLevelPerDifficulty) &&
           RecordJson::Read(reader, json, path, "nbBallsPerDifficulty", config.nbBallsPerDifficulty);
}

void KeepInRange(RecordJson::Bounds& bounds, std::string_view path, GameConfig& config,
                 const GameConfig& defaults) {
    // Each count is checked on its own: a bad level count leaves a good ball count as read.
    bounds.Check(RecordJson::JoinPath(path, "nbLevelPerDifficulty"), config.nbLevelPerDifficulty,
                 defaults.nbLevelPerDifficulty, 1, 20);
    bounds.Check(RecordJson::JoinPath(path, "nbBallsPerDifficulty"), config.nbBallsPerDifficulty,
                 defaults.nbBallsPerDifficulty, 1, 50);
}

void to_json(nlohmann::json& json, const GameConfig& config) {
    json = nlohmann::json{{"nbLevelPerDifficulty", config.nbLevelPerDifficulty},
                          {"nbBallsPerDifficulty", config.nbBallsPerDifficulty}};
}
