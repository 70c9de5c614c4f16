/*
 * Runs the in-memory and the SQLite preferences store through one contract, then tests the SQLite
 * store against its file on disk. Contract tests receive a store from a factory table and reach it
 * through the interface alone. The disk tests put a file in some state, open the store on it and
 * look at the values, the log and the files left in the directory. A store is closed before its
 * file is read as bytes or rewritten, so that no open connection holds part of the data.
 */
#include "TempDirectory.h"
#include "engine/platform/MemoryPreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>
#include <limits>
#include <memory>

using Engine::IPreferencesStore;
using Engine::LogLevel;
using Engine::MemoryPreferencesStore;
using Engine::SqlitePreferencesStore;
using Testing::TempDirectory;

namespace {

// The label becomes part of the test name; the factory gives back the interface so that both
// stores meet the same tests.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<IPreferencesStore>(const std::filesystem::path& directory)> make;
};

const StoreKind StoreKinds[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<MemoryPreferencesStore>(); }},
    {"Sqlite",
     [](const std::filesystem::path& directory) {
         // The store takes the path of its database file, not the directory, and the in-memory
         // factory above ignores the directory altogether.
         return std::make_unique<SqlitePreferencesStore>(directory / SqlitePreferencesStore::FileName);
     }},
};

// Keys are outside input: SQL syntax, quotes, non-ASCII, an embedded NUL and the empty key must
// all be plain data, and near-identical keys must stay apart.
const std::string Keys[] = {
    "plain",
    "Plain",
    "plain ",
    "it's \"quoted\"",
    "a; DROP TABLE preferences; --",
    "ключ 🔑",
    "",
    std::string("nul\0inside", 10),
};

class PreferencesContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // The order of these members counts: the log capture is there before the store opens, and the
    // store, built from the directory, is destroyed before it.
    Testing::LogCapture _log;
    TempDirectory _directory;
    std::unique_ptr<IPreferencesStore> _store = GetParam().make(_directory.Path());
};

TEST_P(PreferencesContract, RoundTripsIntsAndStringsUnderAnyKey) {
    // XOR with the index parity gives neighbouring keys different values and cannot overflow at
    // the limits, where adding would: the maximum 2147483647 becomes 2147483646 and the minimum
    // -2147483648 becomes -2147483647. The default 99 is none of the expected values, so a lost
    // entry cannot pass as a match.
    const std::int32_t ints[] = {0, -1, 42, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    const std::string strings[] = {"", "héllo wörld ✓ 日本", "x'); DELETE FROM preferences; --",
                                   std::string("a\0b", 3), std::string(20000, 'z')};
    for (std::int32_t value : ints) {
        for (std::size_t i = 0; i < std::size(Keys); ++i)
            _store->SetInt(Keys[i], (value ^ static_cast<int>(i % 2)));
        for (std::size_t i = 0; i < std::size(Keys); ++i)
            EXPECT_EQ(_store->GetInt(Keys[i], 99), (value ^ static_cast<int>(i % 2))) << "key #" << i;
    }
    // Appending the whole index makes the values differ between all keys. That catches mix-ups
    // which parity misses, such as "plain" (0) and "plain " (2), both even. For a text with a NUL
    // inside, the digit also shows that nothing after the NUL was cut off.
    for (const std::string& value : strings) {
        for (std::size_t i = 0; i < std::size(Keys); ++i)
            _store->SetString(Keys[i], value + std::to_string(i));
        for (std::size_t i = 0; i < std::size(Keys); ++i)
            EXPECT_EQ(_store->GetString(Keys[i], "default"), value + std::to_string(i)) << "key #" << i;
    }
    // A stored empty string is a value: it has to win over the default, which an absent key would
    // return.
    _store->SetString("empty", "");
    EXPECT_TRUE(_store->HasKey("empty"));
    EXPECT_EQ(_store->GetString("empty", "default"), "");
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_P(PreferencesContract, AbsentKeysReadAsTheDefault) {
    EXPECT_FALSE(_store->HasKey("missing"));
    // Without an argument the defaults are 0 and the empty string, so a caller that must know
    // whether a value exists has to ask HasKey.
    EXPECT_EQ(_store->GetInt("missing"), 0);
    EXPECT_EQ(_store->GetInt("missing", 7), 7);
    EXPECT_EQ(_store->GetString("missing"), "");
    EXPECT_EQ(_store->GetString("missing", "fallback"), "fallback");
}

TEST_P(PreferencesContract, KeepsOneValuePerKeyAndTheOtherKindReadsAsTheDefault) {
    // The text looks like a number on purpose: GetInt must return its default 5 and not convert
    // "12".
    _store->SetString("k", "12");
    EXPECT_TRUE(_store->HasKey("k"));
    EXPECT_EQ(_store->GetInt("k", 5), 5);

    // Writing the other kind replaces the entry, so the earlier text is gone and does not come
    // back when asked for as a string.
    _store->SetInt("k", 3);
    EXPECT_EQ(_store->GetInt("k", 5), 3);
    EXPECT_EQ(_store->GetString("k", "none"), "none");

    _store->SetString("k", "back");
    EXPECT_EQ(_store->GetString("k"), "back");
    EXPECT_EQ(_store->GetInt("k", -1), -1);
}

TEST_P(PreferencesContract, DeletesOneKeyOrAll) {
    for (const auto& key : Keys)
        _store->SetInt(key, 1);
    // Removes the key with quotes in it; the loop then checks that the other seven are still
    // there.
    _store->DeleteKey(Keys[3]);
    _store->DeleteKey("never written");
    for (std::size_t i = 0; i < std::size(Keys); ++i)
        EXPECT_EQ(_store->HasKey(Keys[i]), i != 3) << "key #" << i;

    // The store has to stay usable after this, which is why a new key is written and read next.
    _store->DeleteAll();
    for (const auto& key : Keys)
        EXPECT_FALSE(_store->HasKey(key));
    _store->SetInt("after", 2);
    EXPECT_EQ(_store->GetInt("after"), 2);
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferencesContract, ::testing::ValuesIn(StoreKinds),
                         [](const auto& entry) { return std::string(entry.param.name); });

// ---- The SQLite store on disk ----

class SqlitePreferences : public ::testing::Test {
public:  // the damage table's steps work on the fixture
    // Public because the damage steps are lambdas that receive the fixture as an argument and are
    // not members of it.
    std::filesystem::path File() const { return _directory / SqlitePreferencesStore::FileName; }
    // Each call makes a new store on the same file. Callers let the previous one go out of scope
    // first when they want a true reopen.
    std::unique_ptr<SqlitePreferencesStore> Open() {
        return std::make_unique<SqlitePreferencesStore>(File());
    }

    // Runs SQL on the database file directly, as an outside editor would.
    void EditDatabase(const std::filesystem::path& file, const char* sql) {
        // sqlite3_open creates the file if it is not there, which the foreign table case relies on
        // to build a database from nothing.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        // The message pointer stays null on success, and streaming a null char pointer is
        // undefined, hence the replacement by an empty text. sqlite3_free accepts null.
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    Testing::LogCapture _log;
    TempDirectory _directory;
};

TEST_F(SqlitePreferences, ValuesSurviveReopen) {
    {
        auto store = Open();
        EXPECT_TRUE(store->IsPersistent());
        // Covers a plain value, a deleted key and one that changed its kind, since each has to be
        // on disk in its final state after the reopen.
        store->SetInt("bst_scr", 1234);
        store->SetString("LocalNotificationSent", "ключ ✓");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        store->SetString("replaced", "text");
        store->SetInt("replaced", 9);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("bst_scr"), 1234);
    EXPECT_EQ(store->GetString("LocalNotificationSent"), "ключ ✓");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("replaced"), 9);
    EXPECT_EQ(store->GetString("replaced", "none"), "none");
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_F(SqlitePreferences, TheDatabaseAndItsLogAreOwnerOnlyWhateverTheUmask) {
    // With this mask a file created with mode 0666 would end up as 0644, so a result of 0600 has
    // to come from the store. The mask applies to the whole process; the old one is kept for the
    // call at the end.
    const mode_t previous = umask(022);
    {
        auto store = Open();
        store->SetInt("k", 1);
        // Looks at the side files while the store is open, because SQLite normally removes them on
        // closing. One that does not exist is skipped.
        for (const std::string suffix : {"", "-wal", "-shm"}) {
            struct stat status {};
            const std::string file = File().string() + suffix;
            if (stat(file.c_str(), &status) != 0)
                continue;
            EXPECT_EQ(status.st_mode & 0777, 0600u) << file;
        }
    }
    // A database an earlier run left readable by others is made private when opened.
    ASSERT_EQ(chmod(File().c_str(), 0644), 0);
    // Opening and closing at once is enough: the mode is corrected on open, without a write.
    Open();
    struct stat status {};
    ASSERT_EQ(stat(File().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    umask(previous);
}

TEST_F(SqlitePreferences, AnEmptyFileIsAFreshDatabaseNotADamagedOne) {
    // SQLite accepts a file of zero bytes as an empty database, so it must not be treated as
    // damage and moved.
    Testing::WriteFileBytes(File(), {});
    auto store = Open();
    store->SetInt("k", 1);
    EXPECT_EQ(store->GetInt("k"), 1);
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".corrupt-1"));
}

TEST_F(SqlitePreferences, DamagedDatabaseIsMovedAsideAndTheStoreStartsEmpty) {
    struct Damage {
        const char* name;
        std::function<void(SqlitePreferences&)> apply;
    };
    // Writes 300 values of 200 bytes, at least 60000 bytes, so the file is well past the three
    // 4096-byte blocks that a case below needs. The store closes when the lambda returns, before
    // the bytes are read.
    auto fillAndClose = [](SqlitePreferences& test) {
        auto store = test.Open();
        for (int i = 0; i < 300; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    };
    const Damage damages[] = {
        {"not a database",
         [](SqlitePreferences& test) {
             Testing::WriteFileBytes(test.File(), std::vector<std::uint8_t>(5000, 'x'));
         }},
        {"foreign table layout",
         [](SqlitePreferences& test) {
             // A valid SQLite file, but its preferences table has other columns than the store
             // uses, so the fault is in the layout and not in the bytes.
             test.EditDatabase(test.File(),
                               "CREATE TABLE preferences (name TEXT PRIMARY KEY, number INTEGER)");
         }},
        {"overwritten page",
         [&](SqlitePreferences& test) {
             fillAndClose(test);
             auto bytes = Testing::ReadFileBytes(test.File());
             // Keeps the loop below within the buffer; on failure it leaves just this lambda.
             ASSERT_GT(bytes.size(), 3u * 4096);
             // Overwrites the second and third 4096-byte blocks and spares the first, so the
             // SQLite header still looks right and the damage lies deeper in the file.
             for (std::size_t i = 4096; i < 3 * 4096; ++i)
                 bytes[i] = static_cast<std::uint8_t>(i * 31);
             Testing::WriteFileBytes(test.File(), bytes);
         }},
        {"truncated",
         [&](SqlitePreferences& test) {
             fillAndClose(test);
             auto bytes = Testing::ReadFileBytes(test.File());
             // The extra 100 bytes make the cut fall inside a page: of 65536 bytes 32868 remain,
             // which is eight pages of 4096 and 100 bytes.
             bytes.resize(bytes.size() / 2 + 100);
             Testing::WriteFileBytes(test.File(), bytes);
         }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::filesystem::remove_all(_directory.Path());
        std::filesystem::create_directory(_directory.Path());
        damage.apply(*this);
        // Read before the store opens, to check afterwards that the file moved aside is byte for
        // byte the damaged one.
        auto damagedBytes = Testing::ReadFileBytes(File());
        // Drops messages from the damage step, which may have opened a store of its own.
        _log.Clear();

        auto store = Open();
        EXPECT_TRUE(_log.ContainsSubstring("Preferences database " + File().string() + " is unreadable"));
        EXPECT_TRUE(_log.ContainsSubstring("moved it aside as " + File().string() + ".corrupt-1"));
        EXPECT_EQ(Testing::ReadFileBytes(File().string() + ".corrupt-1"), damagedBytes);
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("fresh", 1);
        // Closes the replacement database, so the reopen below reads it from disk and has to find
        // it sound.
        store.reset();

        _log.Clear();
        store = Open();
        EXPECT_EQ(store->GetInt("fresh"), 1);
        EXPECT_EQ(_log.Count(LogLevel::Error), 0);
    }
}

TEST_F(SqlitePreferences, EachDamageKeepsItsOwnCopy) {
    // Round 1 writes 100 times '1' and opening moves that to ".corrupt-1"; round 2 does the same
    // with '2'. The second copy must take the next number and leave the first as it was.
    for (int round = 1; round <= 2; ++round) {
        Testing::WriteFileBytes(File(),
                                std::vector<std::uint8_t>(100, static_cast<std::uint8_t>('0' + round)));
        SqlitePreferencesStore store(File());
    }
    EXPECT_EQ(Testing::ReadFileBytes(File().string() + ".corrupt-1"), std::vector<std::uint8_t>(100, '1'));
    EXPECT_EQ(Testing::ReadFileBytes(File().string() + ".corrupt-2"), std::vector<std::uint8_t>(100, '2'));
}

TEST_F(SqlitePreferences, UnusableLocationKeepsValuesInMemoryForTheRun) {
    // The parent directory does not exist, and the last check makes sure that the store did not
    // create it.
    auto file = _directory / "no such directory" / SqlitePreferencesStore::FileName;
    SqlitePreferencesStore store(file);
    EXPECT_TRUE(_log.ContainsSubstring("cannot be opened"));
    EXPECT_TRUE(_log.ContainsSubstring("keeping its values in memory for this run"));
    // Values still work for the run, so a caller learns from IsPersistent, or from the log, that
    // they will not be kept.
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("k", 4);
    EXPECT_EQ(store.GetInt("k"), 4);
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

TEST_F(SqlitePreferences, HandEditedIntegerOutsideTheRangeReadsAsTheDefault) {
    Open()->SetInt("k", 1);
    // The number is 2 to the power of 40: it fits SQLite's 64-bit integers but not an int32.
    // Cutting it to 32 bits would give 0, so reading the default 8 shows that the range is
    // checked.
    EditDatabase(File(), "UPDATE preferences SET value = 1099511627776");
    EXPECT_EQ(Open()->GetInt("k", 8), 8);
    EXPECT_EQ(_log.Count(LogLevel::Warning), 1);
}

}  // namespace
