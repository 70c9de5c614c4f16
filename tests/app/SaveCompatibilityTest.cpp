// Data directories written by earlier builds open in this one; a newer game's files are refused
// and left byte for byte as they were.
#include "engine/platform/InstallKey.h"
#include "engine/platform/SodiumObscuredStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/User/UserData.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Common::DataStorage;
using Common::User::UserData;
using testing::HasSubstr;

// The data directory of a short bot run (two levels won) by the 0.1.0 game.
const fs::path Fixture = fs::path(VARNEL_FIXTURES_DIR) / "data-0.1.0";

std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the layout stamp that SQLite keeps in the file itself, or gives -1 when the query returns
// no row. The connection is read-only, so looking at the stamp cannot create or change a database.
// The statement is finalized before the close because sqlite3_close refuses to close a connection
// with an open statement.
int UserVersionOf(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
    const int version = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return version;
}

void SetUserVersion(const fs::path& file, int version) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str(), nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// A copy of the fixture, opened as the game opens its data directory.
class SaveCompatibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X letters in place, so this must be a writable array; afterwards it
        // holds the real path.
        char pattern[] = "/tmp/varnel-saves-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
        for (const char* name : {Engine::SqlitePreferencesStore::FileName,
                                 Engine::SodiumObscuredStore::FileName, Engine::InstallKey::FileName}) {
            fs::copy_file(Fixture / name, _dir / name);
            // copy_file carries over the mode of the source, and the stores must be able to write
            // to their copies even if the fixture files are read-only.
            fs::permissions(_dir / name, fs::perms::owner_read | fs::perms::owner_write);
        }
    }
    void TearDown() override {
        // DataStorage is reached through static calls, so without the reset the store set by Open
        // would carry over into the next test.
        DataStorage::Reset();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    fs::path File(const char* name) const { return _dir / name; }
    void Open() {
        _preferences =
            std::make_shared<Engine::SqlitePreferencesStore>(File(Engine::SqlitePreferencesStore::FileName));
        _obscured = std::make_shared<Engine::SodiumObscuredStore>(File(Engine::SodiumObscuredStore::FileName),
                                                                  File(Engine::InstallKey::FileName));
        DataStorage::SetObscuredStore(_obscured);
    }
    // Lets go of the stores in DataStorage and in the fixture, so that the databases are closed
    // before a test reads their stamps or bytes. Open can then be called again on the same
    // directory.
    void Close() {
        DataStorage::Reset();
        _preferences.reset();
        _obscured.reset();
    }
    // Takes two steps: the string under GuidPrefsKey is the user's guid, and the record itself is
    // stored under that guid. A record saved under another key would not be found here.
    std::optional<UserData> StoredUser() const {
        return DataStorage::LoadFromObscuredPref<UserData>(_obscured->GetString(UserData::GuidPrefsKey));
    }

    fs::path _dir;
    std::shared_ptr<Engine::SqlitePreferencesStore> _preferences;
    std::shared_ptr<Engine::SodiumObscuredStore> _obscured;
};

// Today's files: every value reads back, nothing is logged as lost, and the databases are
// stamped with the current layout generation.
TEST_F(SaveCompatibilityTest, TheFirstReleasedDataDirectoryOpensWithItsValues) {
    Testing::LogCapture log;
    Open();
    EXPECT_TRUE(_preferences->IsPersistent());
    EXPECT_TRUE(_obscured->IsPersistent());
    // This number and the ones below are what the fixture's run left behind; a newly made fixture
    // needs new ones.
    EXPECT_EQ(_preferences->GetInt("bst_scr"), 488);
    const auto user = StoredUser();
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->version, UserData::CurrentVersion);
    EXPECT_EQ(user->progression, 2);
    EXPECT_EQ(user->credits, 113);
    EXPECT_TRUE(UserData::CheckStoredVersion().Ok());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    Close();
    for (const char* name : {Engine::SqlitePreferencesStore::FileName, Engine::SodiumObscuredStore::FileName})
        EXPECT_EQ(UserVersionOf(File(name)), Engine::SqliteDatabase::FormatVersion) << name;
}

// A database a newer game stamped is not read, moved aside or rewritten; the reason is logged.
TEST_F(SaveCompatibilityTest, ADatabaseOfANewerLayoutIsRefusedAndLeftUntouched) {
    for (const char* name :
         {Engine::SqlitePreferencesStore::FileName, Engine::SodiumObscuredStore::FileName}) {
        SCOPED_TRACE(name);
        // Both databases are copied afresh in each round. The first round leaves the preferences
        // file stamped as newer and writes to the other store, which would spoil the second round
        // with a second refusal and a changed user key.
        for (const char* fresh :
             {Engine::SqlitePreferencesStore::FileName, Engine::SodiumObscuredStore::FileName})
            fs::copy_file(Fixture / fresh, File(fresh), fs::copy_options::overwrite_existing);
        SetUserVersion(File(name), Engine::SqliteDatabase::FormatVersion + 1);
        // Taken after the stamping, which itself changes the file.
        const auto before = Bytes(File(name));
        Testing::LogCapture log;
        Open();
        // The store under test in this round is the one whose file was stamped; the other may
        // persist as usual.
        const bool persistent = std::string(name) == Engine::SqlitePreferencesStore::FileName
                                    ? _preferences->IsPersistent()
                                    : _obscured->IsPersistent();
        EXPECT_FALSE(persistent);
        // Writing to a refused store must be harmless to the caller and must not reach its file,
        // which the byte comparison after Close shows.
        _preferences->SetInt("bst_scr", 1);
        _obscured->SetString(UserData::GuidPrefsKey, "other");
        Close();
        EXPECT_EQ(Bytes(File(name)), before);
        // Exactly one error: the refused store reports itself once and the other store opens
        // without one.
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1);
        EXPECT_THAT(log.Lines().front().text, HasSubstr("newer version"));
        for (const auto& entry : fs::directory_iterator(_dir))
            EXPECT_THAT(entry.path().filename().string(), testing::Not(HasSubstr("corrupt")));
    }
}

// A user record of a later version is refused with a message; this game neither rewrites it as
// its own version nor drops it.
TEST_F(SaveCompatibilityTest, AUserRecordOfANewerVersionIsRefusedAndKept) {
    Open();
    auto user = StoredUser();
    ASSERT_TRUE(user.has_value());
    user->version = UserData::CurrentVersion + 1;
    // Saved under the record's own guid, where StoredUser and the version check look for it.
    ASSERT_TRUE(DataStorage::SaveToObscuredPref(user->guid, *user).Ok());

    const auto refused = UserData::CheckStoredVersion();
    ASSERT_FALSE(refused.Ok());
    EXPECT_THAT(refused.Error(), HasSubstr("newer version"));
    // Read again after the refusal, so equality shows that the check left the stored record alone
    // and that VersionUpdate, which returns false, did not lower the version.
    UserData loaded = *StoredUser();
    EXPECT_FALSE(loaded.VersionUpdate());
    EXPECT_EQ(loaded, *user);
}

}  // namespace
