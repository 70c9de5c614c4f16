/*
 * Exercises the user model against stores held in memory. Its operations change the user in
 * memory, may publish a movement on a stream shared by all users, and save the whole record. The
 * tests compare the live user with the record read back through Stored to tell what was saved and
 * when. They also cover the upgrade of older records, writes that fail and the limits of the
 * balance.
 */
#include "UserSandbox.h"
#include "framework/Ads/RewardedConfig.h"
#include "framework/Common/Persistence/InvariantNumber.h"
#include "framework/Common/User/User.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <limits>
#include <regex>

using Common::LevelDesign::Level;
using Common::LevelDesign::LevelStartData;
using Common::User::CreditMovement;
using Common::User::CreditMovementReason;
using Common::User::User;
using Common::User::UserData;
using Engine::LogLevel;

namespace {

// One seed fills the three numbers of the level, so a movement made from LevelOf(8) is expected to
// carry 8 wherever it names the level.
LevelStartData LevelOf(int seed, Level::LatticeType type = Level::LatticeType::normal) {
    return LevelStartData(Level{seed, seed, seed, type});
}

// Builds an expected movement and leaves its level fields at their defaults. Hint movements carry
// those fields too, so a test that compares one must fill them in afterwards.
CreditMovement Movement(std::int32_t amount, CreditMovementReason reason, std::string objectId,
                        std::int32_t newStock, std::int32_t purchased) {
    CreditMovement movement;
    movement.amount = amount;
    movement.reason = reason;
    movement.objectId = std::move(objectId);
    movement.newStock = newStock;
    movement.purchasedHints = purchased;
    return movement;
}

class UserTest : public Testing::UserSandbox {
protected:
    std::shared_ptr<User> NewUser() { return std::make_shared<User>(config, clock); }
    // The movement stream is static, so it can be recorded before any user exists. This member is
    // set up after the base constructor has swapped in the test's stores.
    Testing::Recording<CreditMovement> movements = Testing::Record(User::GetCreditMovement());
};

// The language comes from the localisation manager at the moment of creation, which is why it is
// set before the user is made.
TEST_F(UserTest, ANewUserHasARandomGuidTheStartingCreditsAndIsSavedAtOnce) {
    Localization::LocalizationManager::Instance().SetCurrentLanguageCode("fr");
    auto user = NewUser();

    // The form of a random (version 4) UUID in lower case: the third group starts with 4 and the
    // fourth with 8, 9, a or b.
    static const std::regex guidForm("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    EXPECT_TRUE(std::regex_match(user->Guid(), guidForm)) << user->Guid();
    EXPECT_EQ(user->Credits(), 10);
    EXPECT_EQ(user->Progression(), 0);
    EXPECT_EQ(user->Language(), "fr");
    EXPECT_EQ(user->DailyBonusTimingTicks(), -1);
    EXPECT_EQ(user->Data().version, UserData::CurrentVersion);
    EXPECT_EQ(obscured->GetString(UserData::GuidPrefsKey), user->Guid());
    EXPECT_EQ(Stored(user->Guid()), user->Data());
    EXPECT_TRUE(movements.Values().empty());  // the starting credits are no movement

    // A guid is already stored at this point, yet this constructor makes a new identity and does
    // not pick up the old one.
    EXPECT_NE(NewUser()->Guid(), user->Guid());
}

// The upgrade happens in the constructor that takes a stored record. Versions below 3 lose their
// daily puzzle state, become version 3 and are saved; version 1 also loses its hint count.
TEST_F(UserTest, StoredRecordsOfOlderVersionsAreBroughtUpToDateAndSaved) {
    struct Case {
        std::int32_t version;
        std::int32_t hintUsedAfter;
        bool resetsDailyPuzzle;
        bool saved;
    };
    // Only version 1 kept hints in a way later versions do not: 0 and below keep theirs. A newer
    // game's record (7) is neither downgraded nor saved: that would lose what the newer game added.
    const Case cases[] = {{1, 0, true, true},   {2, 3, true, true}, {3, 3, false, false},
                          {7, 3, false, false}, {0, 3, true, true}, {-4, 3, true, true}};
    for (const auto& c : cases) {
        UserData stored;
        // A guid of its own for each case. Nothing has been written under it before, so a record
        // found there afterwards was saved by the constructor.
        stored.guid = "guid-" + std::to_string(c.version);
        stored.version = c.version;
        stored.credits = 42;
        stored.language = "it";
        stored.hintUsed = 3;
        stored.dailyPuzzleDone = 5;
        stored.dailyPuzzleId = 6;
        stored.dailyPuzzleHintUsed = 7;

        User user(stored, clock);
        SCOPED_TRACE("version " + std::to_string(c.version));
        // Versions below 3 are raised to 3 while 7 stays 7, which is what the maximum expresses.
        EXPECT_EQ(user.Data().version, std::max(c.version, 3));
        EXPECT_EQ(user.GetUsedHint(), c.hintUsedAfter);
        EXPECT_EQ(user.Credits(), 42);
        EXPECT_EQ(user.DailyBonusTimingTicks(), c.resetsDailyPuzzle ? -1 : 5);
        EXPECT_EQ(user.DailyBonusLevelId(), c.resetsDailyPuzzle ? 0 : 6);
        EXPECT_EQ(user.DailyPuzzleHintUsed(), c.resetsDailyPuzzle ? 0 : 7);
        EXPECT_EQ(Stored(stored.guid).has_value(), c.saved);
        if (c.saved) {
            EXPECT_EQ(Stored(stored.guid), user.Data());
        }
        EXPECT_EQ(Localization::LocalizationManager::Instance().CurrentLanguageCode(), "it");
    }
}

// Someone handling a movement sees the new stock in the movement but still finds the old balance
// in the store, because the save comes after the publication.
TEST_F(UserTest, EachCreditOperationPublishesItsMovementBeforeSaving) {
    auto user = NewUser();
    std::vector<std::int32_t> storedDuringMovement;
    // Reads the store from inside the notification. The record exists by then, since a new user is
    // saved on creation.
    auto probe = User::GetCreditMovement().Subscribe(
        [&](const CreditMovement&) { storedDuringMovement.push_back(Stored(user->Guid())->credits); });

    struct Case {
        const char* what;
        std::function<void()> operation;
        CreditMovement expected;
    };
    // The cases build on one another and must run in this order: the balance goes 10, 15, 18, 20,
    // 40, 140, and each expected stock continues from the one before.
    const Case cases[] = {
        {"daily bonus", [&] { user->DailyBonusReceived(5); },
         Movement(5, CreditMovementReason::DailyBonus, "", 15, 0)},
        {"progression", [&] { user->CreditRewardReceived(3); },
         Movement(3, CreditMovementReason::Progression, "", 18, 0)},
        {"daily puzzle", [&] { user->DailyPuzzleRewardReceived(2); },
         Movement(2, CreditMovementReason::DailyPuzzle, "", 20, 0)},
        {"rewarded video",
         [&] {
             user->VideoRewardReceived(20, Ads::RewardedAdSourceType{"Regular", true, false, 0});
         },
         Movement(20, CreditMovementReason::RewardedVideo, "Regular", 40, 0)},
        {"purchase", [&] { user->PurchaseReceived(100, "pack_small"); },
         Movement(100, CreditMovementReason::Purchase, "pack_small", 140, 100)},
    };
    // The balance the store should still hold while the next movement is published: 10 for the
    // first case, then the previous case's new stock.
    std::int32_t before = user->Credits();
    for (const auto& c : cases) {
        movements.recorder->Clear();
        storedDuringMovement.clear();
        c.operation();
        ASSERT_EQ(movements.Values(), std::vector<CreditMovement>{c.expected}) << c.what;
        EXPECT_EQ(storedDuringMovement, std::vector<std::int32_t>{before}) << c.what;
        EXPECT_EQ(Stored(user->Guid())->credits, c.expected.newStock) << c.what;
        before = c.expected.newStock;
    }
    EXPECT_EQ(user->Data().creditsPurchased, 100);
    probe.Dispose();
}

// Each rewarded video adds one to a view count kept in the preferences, apart from the user's
// record. The start of the cool-down is stored as the text of the clock's ticks.
TEST_F(UserTest, ARewardedVideoCountsTowardsTheCoolDown) {
    auto user = NewUser();
    user->VideoRewardReceived(20, Ads::RewardedAdSourceType{"Regular"});
    EXPECT_EQ(preferences->GetInt(Ads::RewardedConfig::CoolDownViewsKey), 1);
    EXPECT_EQ(preferences->GetString(Ads::RewardedConfig::CoolDownStartKey),
              Common::InvariantNumber::FormatLong(clock->UtcNow().Ticks()));
    clock->Advance(Engine::TimeSpan::FromMinutes(1));
    user->VideoRewardReceived(20, Ads::RewardedAdSourceType{"Regular"});
    EXPECT_EQ(preferences->GetInt(Ads::RewardedConfig::CoolDownViewsKey), 2);
}

TEST_F(UserTest, CreditsWithoutSavingMoveInMemoryUntilTheNextSave) {
    auto user = NewUser();
    // The flag holds back the save but not the movement, so listeners still hear of all three
    // credits.
    for (int i = 0; i < 3; ++i)
        user->CreditRewardReceived(1, /*avoidSave=*/true);
    std::vector<std::int32_t> stocks;
    for (const auto& m : movements.Values()) {
        EXPECT_EQ(m.amount, 1);
        EXPECT_EQ(m.reason, CreditMovementReason::Progression);
        stocks.push_back(m.newStock);
    }
    EXPECT_EQ(stocks, (std::vector<std::int32_t>{11, 12, 13}));
    EXPECT_EQ(Stored(user->Guid())->credits, 10);
    // A save writes the whole record, so storing the progression also carries the three credits
    // still waiting in memory: 10 becomes 13.
    user->SetProgression(1);
    EXPECT_EQ(Stored(user->Guid())->credits, 13);
    EXPECT_EQ(Stored(user->Guid())->progression, 1);
}

// The gain is kept although the write failed: the balance is 15 in memory and 10 in the store,
// with one error logged. Hints behave differently and are taken back when their save fails.
TEST_F(UserTest, AFailedSaveIsLoggedAndTheBalanceStaysInMemory) {
    auto user = NewUser();
    obscured->failWrites = true;
    user->DailyBonusReceived(5);
    EXPECT_EQ(movements.Values().size(), 1u);
    EXPECT_EQ(user->Credits(), 15);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Stored(user->Guid())->credits, 10);
    obscured->failWrites = false;
    // Any operation that saves would do here. It writes the whole record, so the gain lost to the
    // failed write is stored along with the new flag.
    user->StopAds();
    EXPECT_EQ(Stored(user->Guid())->credits, 15);
    EXPECT_TRUE(Stored(user->Guid())->hasStopAd);
}

TEST_F(UserTest, AHintIsPaidWhenTheCreditsCoverIt) {
    auto user = NewUser();
    // A negative reward is accepted and lowers the balance from 10 to 5. It publishes a movement
    // of its own, which is cleared so that the hint's can be checked alone.
    user->CreditRewardReceived(-5);  // balance 5
    movements.recorder->Clear();

    // A cost of 6 against 5 credits is turned down without a movement or a change of balance.
    EXPECT_FALSE(user->UseHint(6, LevelOf(8)));
    EXPECT_TRUE(movements.Values().empty());
    EXPECT_EQ(user->Credits(), 5);

    EXPECT_TRUE(user->CanUseHint(5));
    EXPECT_TRUE(user->UseHint(5, LevelOf(8)));  // the whole balance may be spent
    EXPECT_EQ(user->Credits(), 0);
    EXPECT_EQ(user->GetUsedHint(), 1);
    EXPECT_EQ(Stored(user->Guid())->credits, 0);
    // A paid hint is a movement with a negative amount, here -5 leaving a stock of 0, and it names
    // the level it was used on.
    CreditMovement expected = Movement(-5, CreditMovementReason::Hint, "8", 0, 0);
    expected.levelIndex = 8;
    expected.difficultyIndex = 8;
    expected.latticeType = "normal";
    EXPECT_EQ(movements.Values(), std::vector<CreditMovement>{expected});

    user->ResetUsedHint();
    EXPECT_EQ(user->GetUsedHint(), 0);
    EXPECT_EQ(Stored(user->Guid())->hintUsed, 1);  // reset without saving
}

// The level's lattice type picks the counter: daily_puzzle has its own, while hard goes to the
// ordinary one.
TEST_F(UserTest, DailyPuzzleHintsAreCountedApart) {
    auto user = NewUser();
    EXPECT_TRUE(user->UseHint(1, LevelOf(3, Level::LatticeType::daily_puzzle)));
    EXPECT_TRUE(user->UseHint(1, LevelOf(3, Level::LatticeType::hard)));
    EXPECT_EQ(user->DailyPuzzleHintUsed(), 1);
    EXPECT_EQ(user->GetUsedHint(), 1);
    EXPECT_EQ(movements.Values()[0].latticeType, "daily_puzzle");
    EXPECT_EQ(movements.Values()[1].latticeType, "hard");
}

// For a hint, the save decides the outcome. When it fails, the credits and the counter return to
// their old values, nothing is published and the caller gets false, so no hint is given for free
// or paid for without being stored.
TEST_F(UserTest, AHintWhoseSaveFailsIsUndone) {
    auto user = NewUser();
    obscured->failWrites = true;
    EXPECT_FALSE(user->UseHint(4, LevelOf(2)));
    EXPECT_FALSE(user->UseHint(4, LevelOf(2, Level::LatticeType::daily_puzzle)));
    EXPECT_EQ(user->Credits(), 10);
    EXPECT_EQ(user->GetUsedHint(), 0);
    EXPECT_EQ(user->DailyPuzzleHintUsed(), 0);
    EXPECT_TRUE(movements.Values().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(UserTest, SettingsAndDailyPuzzleOperationsSave) {
    auto user = NewUser();
    user->SetProgression(4);
    EXPECT_EQ(Stored(user->Guid())->progression, 4);

    Localization::LocalizationManager::Instance().SetCurrentLanguageCode("pt");
    user->LanguageChanged();
    EXPECT_EQ(user->Language(), "pt");
    EXPECT_EQ(Stored(user->Guid())->language, "pt");

    // Raises the daily puzzle's hint counter to 1, so that its return to 0 below is a real change,
    // and costs one credit, which explains the balance of 9.
    user->UseHint(1, LevelOf(1, Level::LatticeType::daily_puzzle));
    user->DailyPuzzleDone(50);
    EXPECT_EQ(user->DailyBonusTimingTicks(), clock->UtcNow().Ticks());
    EXPECT_EQ(user->DailyBonusLevelId(), 1);
    EXPECT_EQ(user->DailyPuzzleHintUsed(), 0);
    EXPECT_EQ(user->Credits(), 9);  // the reward is not credited by DailyPuzzleDone
    EXPECT_EQ(Stored(user->Guid()), user->Data());

    // The stored value goes back to -1, the same one a new user has.
    user->ResetDailyPuzzle();
    EXPECT_EQ(Stored(user->Guid())->dailyPuzzleDone, -1);
}

// The balance saturates where a plain 32-bit sum would overflow. From 10, adding the maximum stops
// at the maximum; adding the minimum then gives -1, and adding it once more stops at the minimum.
TEST_F(UserTest, TheBalanceStopsAtTheEndsOfItsRange) {
    auto user = NewUser();
    user->CreditRewardReceived(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(user->Credits(), std::numeric_limits<std::int32_t>::max());
    user->CreditRewardReceived(std::numeric_limits<std::int32_t>::min());
    user->CreditRewardReceived(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(user->Credits(), std::numeric_limits<std::int32_t>::min());
}

// Reasons are bit flags that can be combined, and their names are joined with a comma. A value
// with no name is printed as its number, and an empty object id does not appear in the movement's
// text.
TEST(CreditMovement, TextsNameTheAmountAndTheReasons) {
    EXPECT_EQ(Movement(5, CreditMovementReason::DailyBonus, "", 5, 0).ToString(),
              "amount: 5, reason: DailyBonus");
    EXPECT_EQ(ToString(CreditMovementReason::Purchase | CreditMovementReason::Hint), "Purchase, Hint");
    EXPECT_EQ(ToString(static_cast<CreditMovementReason>(128)), "128");
    EXPECT_TRUE(
        HasReason(CreditMovementReason::Hint | CreditMovementReason::Unlock, CreditMovementReason::Unlock));
    EXPECT_FALSE(HasReason(CreditMovementReason::Hint, CreditMovementReason::Unlock));
}

}  // namespace
