#include "TempDirectory.h"
#include "engine/platform/InstallKey.h"
#include "engine/platform/SodiumObscuredStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

using Engine::InstallKey;
using Engine::LogLevel;
using Engine::SodiumObscuredStore;
using Engine::SqlitePreferencesStore;
using Testing::TempDirectory;

namespace {

constexpr int Rounds = 40;
constexpr int MaxKillDelayUs = 25000;

// Spans a few database pages, so a torn write would show as a mix of two values.
std::string Payload(int i) {
    std::string text;
    while (text.size() < 9000)
        text += std::to_string(i) + ":";
    return text;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

// Starts a child that opens the store and runs `write(i)` for i = first, first + 1, ... reporting
// each i once its writes have returned, kills it at a random instant and returns the last i
// reported (first - 1 when none was).
int KillWhileWriting(const std::function<void(int)>& openAndWriteFrom, int first, std::mt19937& random) {
    int report[2];
    if (pipe(report) != 0) {
        ADD_FAILURE() << "pipe failed";
        return first - 1;
    }
    pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        openAndWriteFrom(report[1]);
        _exit(0);
    }
    close(report[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % MaxKillDelayUs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped before it was killed";

    int last = first - 1;
    int value = 0;
    while (read(report[0], &value, sizeof(value)) == static_cast<ssize_t>(sizeof(value)))
        last = value;
    close(report[0]);
    return last;
}

// The number a payload was made from, or -1 when the text is not a whole payload (a torn write).
int PayloadNumber(const std::string& text) {
    if (text.empty())
        return 0;
    int number = std::atoi(text.c_str());
    return text == Payload(number) ? number : -1;
}

// One entry after a round: a write that returned is never lost and the one in flight either
// landed or did not; with nothing returned the entry keeps its previous value or took the first.
void ExpectOldOrNew(const char* entry, int value, int previous, int first, int acknowledged) {
    if (acknowledged >= first)
        EXPECT_TRUE(value == acknowledged || value == acknowledged + 1)
            << entry << " holds " << value << ", last returned write " << acknowledged;
    else
        EXPECT_TRUE(value == previous || value == first)
            << entry << " holds " << value << ", was " << previous;
}

// The writer's loop in the child: never returns normally.
void WriteForever(int reportFd, int first, const std::function<void(int)>& write) {
    for (int i = first; i < first + 1000000; ++i) {
        write(i);
        if (::write(reportFd, &i, sizeof(i)) != static_cast<ssize_t>(sizeof(i)))
            _exit(1);
    }
}

class KilledWriter : public ::testing::Test {
protected:
    void SetUp() override {
        auto seed = std::random_device{}();
        RecordProperty("seed", static_cast<int>(seed));
        _random.seed(seed);
        _seedTrace = "seed " + std::to_string(seed);
    }

    Testing::LogCapture _log;
    TempDirectory _directory;
    std::mt19937 _random;
    std::string _seedTrace;
};

TEST_F(KilledWriter, PreferencesKeepTheOldOrTheNewValue) {
    SCOPED_TRACE(_seedTrace);
    auto file = _directory / SqlitePreferencesStore::FileName;
    int counter = 0;
    int text = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int first = std::max(counter, text) + 1;
        int acknowledged = KillWhileWriting(
            [&](int reportFd) {
                SqlitePreferencesStore store(file);
                WriteForever(reportFd, first, [&](int i) {
                    store.SetInt("counter", i);
                    store.SetString("text", Payload(i));
                });
            },
            first, _random);

        // Killed before its first write, the child may not have created the file yet.
        if (acknowledged >= first || std::filesystem::exists(file)) {
            ASSERT_EQ(IntegrityCheck(file), "ok");
        }
        SqlitePreferencesStore store(file);
        int newCounter = store.GetInt("counter");
        int newText = PayloadNumber(store.GetString("text"));
        ExpectOldOrNew("counter", newCounter, counter, first, acknowledged);
        ExpectOldOrNew("text", newText, text, first, acknowledged);
        counter = newCounter;
        text = newText;
    }
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
}

TEST_F(KilledWriter, ObscuredEntriesKeepTheOldOrTheNewValue) {
    SCOPED_TRACE(_seedTrace);
    auto file = _directory / SodiumObscuredStore::FileName;
    auto keyFile = _directory / InstallKey::FileName;
    int guid = 0;
    int record = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int first = std::max(guid, record) + 1;
        int acknowledged = KillWhileWriting(
            [&](int reportFd) {
                SodiumObscuredStore store(file, keyFile);
                WriteForever(reportFd, first, [&](int i) {
                    store.SetString("GUID", std::to_string(i));
                    auto payload = Payload(i);
                    store.SetBytes("record", std::vector<std::uint8_t>(payload.begin(), payload.end()));
                });
            },
            first, _random);

        // Killed before its first write, the child may not have created the file yet.
        if (acknowledged >= first || std::filesystem::exists(file)) {
            ASSERT_EQ(IntegrityCheck(file), "ok");
        }
        SodiumObscuredStore store(file, keyFile);
        int newGuid = std::stoi(store.GetString("GUID", "0"));
        auto bytes = store.GetBytes("record");
        int newRecord = PayloadNumber(std::string(bytes.begin(), bytes.end()));
        ExpectOldOrNew("GUID", newGuid, guid, first, acknowledged);
        ExpectOldOrNew("record", newRecord, record, first, acknowledged);
        guid = newGuid;
        record = newRecord;
    }
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
}

}  // namespace
