/*
 * Creates, upgrades, checks and converts the persisted user record. InitUserData fills a new
 * record, while FromRecord reads a stored one, validating its fields through ReadOptional, and
 * VersionUpdate brings an older one forward. CheckStoredVersion finds the stored record through
 * the GUID entry that InitUserData writes, and refuses it when it is too new. The field names in
 * to_json and FromRecord must stay the same, because an optional name that is not found on reading
 * silently keeps its default.
 */
#include "framework/Common/User/UserData.h"

#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Localization/LocalizationManager.h"

#include <fmt/format.h>

#include <limits>
#include <optional>
#include <random>
#include <type_traits>

namespace Common::User {

void UserData::InitUserData(const ApplicationConfig& applicationConfig) {
    guid = GenerateGuid();
    // The record is stored under its guid, so this entry is what lets CheckStoredVersion find it
    // again. The record itself is not saved here; that is left to the caller.
    DataStorage::ObscuredStore().SetString(GuidPrefsKey, guid);
    version = CurrentVersion;
    progression = 0;
    credits = applicationConfig.startingCredits;
    creditsPurchased = 0;
    language = Localization::LocalizationManager::Instance().CurrentLanguageCode();
    hasStopAd = false;
    hintUsed = 0;
    InitDailyPuzzle();
}

bool UserData::VersionUpdate() {
    // Rewriting a newer record as this version would lose what the newer game added to it.
    if (version >= CurrentVersion)
        return false;
    // Version 1 gets fresh daily-puzzle fields and hintUsed 0; version 2 gets the daily-puzzle
    // fields but keeps its hintUsed. Both end up as version 3.
    if (version <= LastNoDailyPuzzleVersion) {
        InitDailyPuzzle();
        if (version == LastCompatibleVersion)
            hintUsed = 0;
    }
    version = CurrentVersion;
    return true;
}

Engine::Result<void> UserData::CheckStoredVersion() {
    const std::string guid = DataStorage::ObscuredStore().GetString(GuidPrefsKey);
    // Without a GUID entry there is no stored user to protect, so the check passes.
    if (guid.empty())
        return Engine::Result<void>::Success();
    const std::optional<UserData> stored = DataStorage::LoadFromObscuredPref<UserData>(guid);
    // A record that could not be loaded passes as well: only a version that was actually read and
    // is above CurrentVersion is refused.
    if (stored && stored->version > CurrentVersion)
        return Engine::Result<void>::Failure(
            fmt::format("The saved user was written by a newer version of the game (record version {0}; this "
                        "one reads up "
                        "to {1}); it is left untouched",
                        stored->version, CurrentVersion));
    return Engine::Result<void>::Success();
}

void UserData::InitDailyPuzzle() {
    dailyPuzzleDone = -1;
    dailyPuzzleId = 0;
    dailyPuzzleHintUsed = 0;
}

std::string UserData::GenerateGuid() {
    std::random_device device;  // the kernel's generator on Linux
    std::uniform_int_distribution<std::uint32_t> word;
    std::uint32_t w[4] = {word(device), word(device), word(device), word(device)};
    // Version 4 (random) and the RFC 4122 variant.
    w[1] = (w[1] & 0xFFFF0FFFu) | 0x00004000u;
    // The masks fix the first digit of the third group to 4 and that of the fourth to 8, 9, a or
    // b. For example, 0x1234ABCD in w[1] becomes 0x12344BCD, and 0xF000BEEF in w[2] becomes
    // 0xB000BEEF.
    w[2] = (w[2] & 0x3FFFFFFFu) | 0x80000000u;
    // The two middle words are split across group borders, so the example words above print as
    // 1234-4bcd-b000-beef in the middle. The 32 digits and 4 hyphens make 36 characters.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", w[0], w[1] >> 16, w[1] & 0xFFFFu,
                       w[2] >> 16, w[2] & 0xFFFFu, w[3]);
}

// The JSON library finds this function by argument-dependent lookup, so it must stay in the
// namespace of UserData.
void to_json(nlohmann::json& json, const UserData& data) {
    json = nlohmann::json{
        {"guid", data.guid},
        {"version", data.version},
        {"progression", data.progression},
        {"credits", data.credits},
        {"creditsPurchased", data.creditsPurchased},
        {"language", data.language},
        {"hasStopAd", data.hasStopAd},
        {"hintUsed", data.hintUsed},
        {"dailyPuzzleDone", data.dailyPuzzleDone},
        {"dailyPuzzleId", data.dailyPuzzleId},
        {"dailyPuzzleHintUsed", data.dailyPuzzleHintUsed},
    };
}

namespace {

// An absent field counts as success and leaves the caller's default. A present one must have the
// matching JSON kind, and the target is written only after the checks pass.
template <class T>
Engine::Result<void> ReadOptional(const nlohmann::json& json, const char* name, T& field) {
    auto it = json.find(name);
    if (it == json.end())
        return Engine::Result<void>::Success();
    auto refuse = [name](const char* what) {
        return Engine::Result<void>::Failure(std::string("UserData: \"") + name + "\" " + what);
    };
    // Tested before the integer branch because bool is an integral type too and would otherwise be
    // accepted as a number.
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean())
            return refuse("is not a boolean");
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer())
            return refuse("is not an integer");
        // Unsigned values are compared as 64-bit unsigned, so a huge one is not mistaken for a
        // negative number. For a 32-bit field, 2147483647 is accepted and 2147483648 refused.
        if (it->is_number_unsigned() ? it->template get<std::uint64_t>() >
                                           static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                                     : (it->template get<std::int64_t>() < std::numeric_limits<T>::min() ||
                                        it->template get<std::int64_t>() > std::numeric_limits<T>::max()))
            return refuse("is out of range");
    } else {
        if (!it->is_string())
            return refuse("is not a string");
    }
    field = it->template get<T>();
    return Engine::Result<void>::Success();
}

}  // namespace

Engine::Result<UserData> UserData::FromRecord(const nlohmann::json& json) {
    using Read = Engine::Result<UserData>;
    if (!json.is_object())
        return Read::Failure("UserData: the record is not an object");
    // Presence is checked here because ReadOptional would let a missing guid or version through.
    if (!json.contains("guid") || !json.contains("version"))
        return Read::Failure("UserData: the record has no guid or no version");
    UserData read;
    for (auto field : {ReadOptional(json, "guid", read.guid), ReadOptional(json, "version", read.version)}) {
        if (!field)
            return Read::Failure(field.Error());
    }
    if (read.guid.empty())
        return Read::Failure("UserData: the record's guid is empty");
    // The whole list is read before the loop starts; the first failure in list order is the one
    // reported, and the partly filled local record is dropped.
    for (auto field : {
             ReadOptional(json, "progression", read.progression),
             ReadOptional(json, "credits", read.credits),
             ReadOptional(json, "creditsPurchased", read.creditsPurchased),
             ReadOptional(json, "language", read.language),
             ReadOptional(json, "hasStopAd", read.hasStopAd),
             ReadOptional(json, "hintUsed", read.hintUsed),
             ReadOptional(json, "dailyPuzzleDone", read.dailyPuzzleDone),
             ReadOptional(json, "dailyPuzzleId", read.dailyPuzzleId),
             ReadOptional(json, "dailyPuzzleHintUsed", read.dailyPuzzleHintUsed),
         }) {
        if (!field)
            return Read::Failure(field.Error());
    }
    return Read::Success(std::move(read));
}

}  // namespace Common::User
