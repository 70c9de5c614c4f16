#pragma once

#include "engine/core/Result.h"
#include "framework/Common/Config/ApplicationConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Common::User {

// The persisted record of the user, stored in the obscured store under its GUID.
//
// Its stored form (CBOR through DataStorage) carries the fields by name; a record that lacks
// "guid" or "version", or has a field of the wrong type, is unreadable. Fields added after the
// first version are optional and VersionUpdate fills them.
struct UserData {
    static constexpr std::int32_t CurrentVersion = 3;
    static constexpr std::int32_t LastNoDailyPuzzleVersion =
        2;  // last version without the daily-puzzle fields
    static constexpr std::int32_t LastCompatibleVersion = 1;
    static constexpr const char* GuidPrefsKey = "GUID";
    static constexpr const char* XmlRoot = "UserData";

    std::string guid;                      // 36-character lower-case hyphenated GUID
    std::int32_t version = 0;              // record version
    std::int32_t progression = 0;          // index of the next normal level to play
    std::int32_t credits = 0;              // credit balance
    std::int32_t creditsPurchased = 0;     // credits ever bought
    std::string language;                  // interface language code
    bool hasStopAd = false;                // bought the removal of ads
    std::int32_t hintUsed = 0;             // hints used on the current normal level
    std::int64_t dailyPuzzleDone = -1;     // UTC ticks of the last completed daily puzzle, -1 for none
    std::int32_t dailyPuzzleId = 0;        // daily puzzles completed
    std::int32_t dailyPuzzleHintUsed = 0;  // hints used on the current daily puzzle

    // Fills a new user's record: a new GUID (also written to the "GUID" entry of the obscured
    // store), the current version, the configured starting credits, the current language.
    void InitUserData(const ApplicationConfig& applicationConfig);
    // Brings a stored record to the current version; true when it changed (the caller saves). A
    // record of a later version, written by a newer game, is left as it is (false).
    bool VersionUpdate();
    // Refuses, with the message to show, a stored user (the record "GUID" names) of a later
    // version than this game reads: it was written by a newer game and must stay untouched.
    static Engine::Result<void> CheckStoredVersion();
    // The user read from its stored form, or why it is unreadable.
    static Engine::Result<UserData> FromRecord(const nlohmann::json& json);

    friend bool operator==(const UserData&, const UserData&) = default;

private:
    void InitDailyPuzzle();
    static std::string GenerateGuid();
};

void to_json(nlohmann::json& json, const UserData& data);

}  // namespace Common::User
