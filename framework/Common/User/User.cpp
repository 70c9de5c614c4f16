/*
 * Changes the player's record and tells the rest of the process about credit changes. Rewards and
 * purchases go through Receive, which adjusts the balance, publishes a movement and then saves
 * unless told not to. UseHint has its own path and saves first, so that it can undo a payment that
 * was not stored. SaveData is the one route to storage here, and a single static subject carries
 * the movements of all User instances.
 */
#include "framework/Common/User/User.h"

#include "engine/core/Log.h"
#include "framework/Ads/RewardedConfig.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Localization/LocalizationManager.h"

#include <limits>

namespace Common::User {

namespace {

// A null clock becomes the system clock, so the methods can dereference _clock without a check.
std::shared_ptr<const Engine::IWallClock> OrSystemClock(std::shared_ptr<const Engine::IWallClock> clock) {
    return clock ? std::move(clock) : std::make_shared<Engine::SystemWallClock>();
}

// A balance is a 32-bit count: a gain or spending past its range stops at the bound instead of
// wrapping around into a nonsense balance.
std::int32_t AddClamped(std::int32_t a, std::int32_t b) {
    // Widening before the addition keeps the sum itself from overflowing: 2147483647 + 1 is held
    // as 2147483648 and then cut back to 2147483647.
    std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace

User::User(const ApplicationConfig& applicationConfig, std::shared_ptr<const Engine::IWallClock> clock)
    : _clock(OrSystemClock(std::move(clock))) {
    Localization::LocalizationManager::Instance().SetChangeFormatsWithLanguage(true);
    _userdata.InitUserData(applicationConfig);
    SaveData();
}

User::User(UserData userData, std::shared_ptr<const Engine::IWallClock> clock)
    : _userdata(std::move(userData)), _clock(OrSystemClock(std::move(clock))) {
    auto& localization = Localization::LocalizationManager::Instance();
    localization.SetChangeFormatsWithLanguage(true);
    // A record without a language leaves the current interface language as it is.
    if (!_userdata.language.empty())
        localization.SetCurrentLanguageCode(_userdata.language);
    if (_userdata.VersionUpdate())
        SaveData();
}

::Rx::Subject<CreditMovement>& User::CREDIT_SUBJECT() {
    // Built on first use, so it does not depend on the order in which statics of other source
    // files are initialised.
    static ::Rx::Subject<CreditMovement> subject;
    return subject;
}

::Rx::Observable<CreditMovement> User::GetCreditMovement() {
    return CREDIT_SUBJECT().AsObservable();
}

void User::SetProgression(std::int32_t progression) {
    _userdata.progression = progression;
    SaveData();
}

void User::DailyBonusReceived(std::int32_t amount) {
    Receive(amount, CreditMovementReason::DailyBonus);
}

void User::CreditRewardReceived(std::int32_t amount, bool avoidSave) {
    Receive(amount, CreditMovementReason::Progression, "", avoidSave);
}

void User::DailyPuzzleRewardReceived(std::int32_t amount) {
    Receive(amount, CreditMovementReason::DailyPuzzle);
}

void User::VideoRewardReceived(std::int32_t amount, const Ads::RewardedAdSourceType& source) {
    // Counted before Receive, because Receive publishes synchronously and a listener may react to
    // the movement at once.
    Ads::RewardedConfig::AddCooldownSeen(Common::PlayerPrefsStream::GetInstance().Preferences(), *_clock);
    Receive(amount, CreditMovementReason::RewardedVideo, source.source);
}

void User::PurchaseReceived(std::int32_t count, std::string_view objectId) {
    // Raised first because Receive copies creditsPurchased into the movement and then saves it
    // together with the balance.
    _userdata.creditsPurchased = AddClamped(_userdata.creditsPurchased, count);
    Receive(count, CreditMovementReason::Purchase, std::string(objectId));
}

bool User::CanUseHint(std::int32_t amount) const {
    // The 64-bit subtraction cannot overflow. With 5 credits, a cost of 5 leaves 0 and passes,
    // while a cost of 6 gives -1 and fails.
    return static_cast<std::int64_t>(_userdata.credits) - amount >= 0;
}

bool User::UseHint(std::int32_t amount, const LevelDesign::LevelStartData& levelStartData) {
    if (!CanUseHint(amount))
        return false;
    const bool dailyPuzzle = levelStartData.LatticeType() == LevelDesign::Level::LatticeType::daily_puzzle;
    // A reference, so the increment and the rollback below both reach the counter chosen here.
    std::int32_t& counter = dailyPuzzle ? _userdata.dailyPuzzleHintUsed : _userdata.hintUsed;
    const std::int32_t counterBefore = counter;
    const std::int32_t creditsBefore = _userdata.credits;
    counter = AddClamped(counter, 1);
    _userdata.credits = AddClamped(_userdata.credits, -amount);
    // The movement is published only after this save succeeds, so a rollback needs no second
    // movement to correct what listeners were told.
    if (!SaveData()) {
        counter = counterBefore;
        _userdata.credits = creditsBefore;
        return false;
    }
    CreditMovement movement;
    movement.amount = -amount;
    movement.reason = CreditMovementReason::Hint;
    movement.objectId = std::to_string(levelStartData.LevelId());
    movement.newStock = _userdata.credits;
    movement.purchasedHints = _userdata.creditsPurchased;
    movement.levelIndex = levelStartData.LevelIndex();
    movement.difficultyIndex = levelStartData.DifficultyIndex();
    movement.latticeType = LevelDesign::ToString(levelStartData.LatticeType());
    auto subject = CREDIT_SUBJECT();
    subject.OnNext(movement);
    return true;
}

void User::StopAds() {
    _userdata.hasStopAd = true;
    SaveData();
}

void User::LanguageChanged() {
    // Takes the code from the localization manager, so the language must already be switched when
    // this is called.
    _userdata.language = Localization::LocalizationManager::Instance().CurrentLanguageCode();
    SaveData();
}

void User::DailyPuzzleDone(std::int32_t /*configReward*/) {
    // The completion time, the next id and the cleared hint count go into one save, so the next
    // puzzle starts with no hints used.
    _userdata.dailyPuzzleDone = _clock->UtcNow().Ticks();
    _userdata.dailyPuzzleId = AddClamped(_userdata.dailyPuzzleId, 1);
    _userdata.dailyPuzzleHintUsed = 0;
    SaveData();
}

void User::ResetDailyPuzzle() {
    _userdata.dailyPuzzleDone = -1;
    SaveData();
}

void User::Receive(std::int32_t amount, CreditMovementReason reason, std::string objectId, bool avoidSave) {
    // The movement reports the requested amount but the clamped balance: at 2147483640 credits,
    // receiving 10 gives amount 10 and newStock 2147483647.
    _userdata.credits = AddClamped(_userdata.credits, amount);
    CreditMovement movement;
    movement.amount = amount;
    movement.reason = reason;
    movement.objectId = std::move(objectId);
    movement.newStock = _userdata.credits;
    movement.purchasedHints = _userdata.creditsPurchased;
    auto subject = CREDIT_SUBJECT();
    subject.OnNext(movement);
    if (!avoidSave)
        SaveData();
}

bool User::SaveData() {
    // A failure leaves the record in memory unchanged; UseHint is the one caller that acts on the
    // returned value.
    auto saved = DataStorage::SaveToObscuredPref(_userdata.guid, _userdata);
    if (!saved) {
        Engine::Log::ErrorFormat("Saving the user {0} failed: {1}", _userdata.guid, saved.Error());
        return false;
    }
    DataStorage::ObscuredStore().Flush();
    return true;
}

}  // namespace Common::User
