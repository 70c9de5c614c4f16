/*
 * Proves that a returned save survives the death of its process. In each round the parent forks a
 * writer that works on on-disk stores, kills it after a random delay, then opens the same stores
 * itself and compares the balance with what came through a pipe. The rounds share one directory,
 * so each starts from the balance the previous one left. Stores are opened separately in parent
 * and child and are closed before each fork.
 */
#include "engine/platform/InstallKey.h"
#include "engine/platform/SodiumObscuredStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "engine/platform/TempDirectory.h"
#include "framework/Common/Config/ApplicationConfig.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/User/User.h"
#include "framework/Localization/LocalizationManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>

using Common::DataStorage;
using Common::User::User;
using Common::User::UserData;

namespace {

constexpr int Rounds = 30;
// Exclusive upper bound: the modulo below gives delays from 0 to 29999 microseconds.
constexpr int MaxKillDelayUs = 30000;

class UserDurabilityTest : public ::testing::Test {
protected:
    // The seed goes into the test's properties and failure trace, so that the delays of a failed
    // run can be drawn again.
    UserDurabilityTest() {
        auto seed = std::random_device{}();
        RecordProperty("seed", static_cast<int>(seed));
        random.seed(seed);
        seedTrace = "seed " + std::to_string(seed);
    }
    // Also covers a failed ASSERT, which leaves the test in the middle of a round. The body runs
    // before the members are destroyed, so the stores are let go before `directory`.
    ~UserDurabilityTest() override { Close(); }

    // The application's real stores over the data directory.
    void Open() {
        DataStorage::SetObscuredStore(std::make_shared<Engine::SodiumObscuredStore>(
            directory / Engine::SodiumObscuredStore::FileName, directory / Engine::InstallKey::FileName));
        Common::PlayerPrefsStream::GetInstance().SetStore(std::make_shared<Engine::SqlitePreferencesStore>(
            directory / Engine::SqlitePreferencesStore::FileName));
    }
    // Releases every database handle, so that no connection crosses a fork.
    void Close() {
        DataStorage::Reset();
        Common::PlayerPrefsStream::GetInstance().Reset();
        Localization::LocalizationManager::Instance().Reset();
    }
    // Two lookups: the guid under a fixed key, then the record under that guid. The result is
    // empty if either is missing or the record can't be read.
    std::optional<UserData> StoredUser() {
        std::string guid = DataStorage::ObscuredStore().GetString(UserData::GuidPrefsKey);
        return guid.empty() ? std::nullopt : DataStorage::LoadFromObscuredPref<UserData>(guid);
    }

    Testing::LogCapture log;
    Testing::TempDirectory directory;
    std::mt19937 random;
    std::string seedTrace;
};

// A child credits the user in a loop through User (each credit one save) and reports every
// balance whose save returned; it is killed at a random instant. The stored balance must be the
// last reported one, or the next one if the kill came between its save and its report.
TEST_F(UserDurabilityTest, CreditsSurviveAKillAtAnyInstant) {
    SCOPED_TRACE(seedTrace);
    Open();
    Common::ApplicationConfig config;
    // Creating the user saves its record, so the temporary object can go; only the guid is kept
    // for comparison.
    std::string guid = std::make_shared<User>(config)->Guid();
    Close();

    int balance = 0;
    int acknowledgedRounds = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            Open();
            auto stored = StoredUser();
            // The child leaves with _exit throughout, so it doesn't run the exit handlers and
            // buffered output it inherited from the test process.
            if (!stored)
                _exit(2);
            User user(std::move(*stored));
            for (int i = 0; i < 1000000; ++i) {
                user.CreditRewardReceived(1);
                std::int32_t credits = user.Credits();
                // A write this small to a pipe is atomic, so the parent never reads half a number.
                // Should the pipe fill up, the child just blocks between a save and its report, a
                // state the final check accepts.
                if (write(report[1], &credits, sizeof(credits)) != static_cast<ssize_t>(sizeof(credits)))
                    _exit(1);
            }
            _exit(0);
        }
        // As long as the parent held a write end, the read loop below would never see the end of
        // the pipe.
        close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % MaxKillDelayUs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that ended by itself was not interrupted, so the round proves nothing: code 2
        // means no stored user, 1 a failed report, 0 that the loop ran out.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

        // With a kill before the first report the pipe is empty, and the balance from the previous
        // round is the last one known.
        int acknowledged = balance;
        std::int32_t value = 0;
        while (read(report[0], &value, sizeof(value)) == static_cast<ssize_t>(sizeof(value)))
            acknowledged = value;
        close(report[0]);
        acknowledgedRounds += acknowledged > balance ? 1 : 0;

        Open();
        auto stored = StoredUser();
        ASSERT_TRUE(stored.has_value()) << "the user record does not read";
        EXPECT_EQ(stored->guid, guid);
        EXPECT_TRUE(stored->credits == acknowledged || stored->credits == acknowledged + 1)
            << "stored " << stored->credits << ", last returned save " << acknowledged;
        // The stored value is carried on, not the reported one. If 41 was reported but 42 stored,
        // starting from 41 would wrongly reject 43 after one more unreported save.
        balance = stored->credits;
        Close();
    }
    // Guards against an empty success, where each kill came before any credit was reported.
    EXPECT_GT(acknowledgedRounds, 0) << "no round got a save through before the kill";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
