#pragma once

#include "engine/core/WallClock.h"
#include "framework/Ads/RewardedAdSourceType.h"
#include "framework/Common/Config/ApplicationConfig.h"
#include "framework/Common/LevelDesign/LevelStartData.h"
#include "framework/Common/User/CreditMovement.h"
#include "framework/Common/User/UserData.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Common::User {

// The local player: credits, hints, progression and settings over its persisted record.
//
// Saving operations store the record under its GUID in the obscured store and flush it; a
// failed save is logged and the record stays as it is in memory (saved by the next successful
// save), except for a hint spending, which is undone. Every change of the balance is published
// on GetCreditMovement(), synchronously, before the save.
//
// Main thread only; shared by reference (std::shared_ptr) between the features that use it.
class User {
public:
    // A new user: new GUID, current version, starting credits; saved at once. `clock` gives the
    // UTC time (the system's when null).
    explicit User(const ApplicationConfig& applicationConfig,
                  std::shared_ptr<const Engine::IWallClock> clock = nullptr);
    // A stored user: its language becomes the interface language; saved if the record had to be
    // brought to the current version.
    explicit User(UserData userData, std::shared_ptr<const Engine::IWallClock> clock = nullptr);

    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // Every credit movement of every user of the process; never completes.
    static ::Rx::Observable<CreditMovement> GetCreditMovement();

    const std::string& Guid() const { return _userdata.guid; }
    const std::string& Language() const { return _userdata.language; }
    std::int32_t Credits() const { return _userdata.credits; }
    bool HasStopAds() const { return _userdata.hasStopAd; }
    std::int64_t DailyBonusTimingTicks() const { return _userdata.dailyPuzzleDone; }
    std::int32_t DailyBonusLevelId() const { return _userdata.dailyPuzzleId; }
    std::int32_t DailyPuzzleHintUsed() const { return _userdata.dailyPuzzleHintUsed; }
    std::int32_t Progression() const { return _userdata.progression; }
    // Sets the progression and saves.
    void SetProgression(std::int32_t progression);
    const UserData& Data() const { return _userdata; }

    void DailyBonusReceived(std::int32_t amount);
    // `avoidSave`: the balance reaches storage with the next save (one credit per collectible).
    void CreditRewardReceived(std::int32_t amount, bool avoidSave = false);
    void DailyPuzzleRewardReceived(std::int32_t amount);
    // Counts the credited video for the rewarded cool-down, then credits it.
    void VideoRewardReceived(std::int32_t amount, const Ads::RewardedAdSourceType& source);
    void PurchaseReceived(std::int32_t count, std::string_view objectId);

    bool CanUseHint(std::int32_t amount) const;
    // Pays a hint on the level; false (nothing changed, nothing published) when the credits do
    // not cover it or the save fails.
    bool UseHint(std::int32_t amount, const LevelDesign::LevelStartData& levelStartData);
    std::int32_t GetUsedHint() const { return _userdata.hintUsed; }
    // Not saved: the level flow saves through the progression right after.
    void ResetUsedHint() { _userdata.hintUsed = 0; }

    void StopAds();
    // Stores the interface language's code and saves.
    void LanguageChanged();
    // Records a completed daily puzzle now. The reward is credited by DailyPuzzleRewardReceived.
    void DailyPuzzleDone(std::int32_t configReward);
    void ResetDailyPuzzle();

private:
    void Receive(std::int32_t amount, CreditMovementReason reason, std::string objectId = "",
                 bool avoidSave = false);
    bool SaveData();
    static ::Rx::Subject<CreditMovement>& CREDIT_SUBJECT();

    UserData _userdata;
    std::shared_ptr<const Engine::IWallClock> _clock;
};

}  // namespace Common::User
