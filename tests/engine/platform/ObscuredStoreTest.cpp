/*
 * Holds the in-memory and the sealed obscured store to one shared contract, then checks how the
 * sealed store behaves on disk. The contract tests get their store from a table of factories and
 * use it through the common interface. The disk tests go behind the store's back: they change the
 * SQLite file or the key file directly, reopen the store and compare what it reads and logs. Order
 * matters there: a store is closed before its files are altered, and the log is cleared where the
 * set-up could have written to it.
 */
#include "TempDirectory.h"
#include "engine/platform/InstallKey.h"
#include "engine/platform/MemoryObscuredStore.h"
#include "engine/platform/SodiumObscuredStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

using Engine::InstallKey;
using Engine::IObscuredStore;
using Engine::LogLevel;
using Engine::MemoryObscuredStore;
using Engine::SodiumObscuredStore;
using Testing::TempDirectory;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Keeps the database and the key file side by side in the directory, so calling this again on the
// same directory reopens the same install. Used as a temporary, the store closes at the end of the
// statement.
std::unique_ptr<SodiumObscuredStore> OpenSealed(const std::filesystem::path& directory) {
    return std::make_unique<SodiumObscuredStore>(directory / SodiumObscuredStore::FileName,
                                                 directory / InstallKey::FileName);
}

// The factory returns the interface type, which lets one set of tests run unchanged on both
// stores.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<IObscuredStore>(const std::filesystem::path& directory)> make;
};

const StoreKind StoreKinds[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<MemoryObscuredStore>(); }},
    {"Sodium", [](const std::filesystem::path& directory) { return OpenSealed(directory); }},
};

// The explicit length 10 counts "nul", the NUL byte and "inside" (3 + 1 + 6). Without it the
// literal would end at the NUL and the key would be just "nul".
const std::string Keys[] = {
    "GUID", "0f8fad5b-d9cb-469f-a165-70867728950e", "it's \"quoted\"; DROP TABLE entries; --", "ключ 🔑",
    "",     std::string("nul\0inside", 10),
};

// The fixed seed gives the same bytes on each run, so a failure can be repeated. The cast keeps
// the low 8 bits of a 32-bit draw.
Bytes RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

class ObscuredContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Declaration order matters. The log capture exists before the store is opened, so messages
    // from opening are counted, and the store comes last because its factory needs the directory.
    // Destruction runs in reverse, so the store closes first.
    Testing::LogCapture _log;
    TempDirectory _directory;
    std::unique_ptr<IObscuredStore> _store = GetParam().make(_directory.Path());
};

TEST_P(ObscuredContract, RoundTripsBytesAndStringsUnderAnyKey) {
    const Bytes byteValues[] = {{}, {0}, RandomBytes(256, 1), RandomBytes(100000, 2)};
    const std::string strings[] = {"", "0f8fad5b-d9cb-469f-a165-70867728950e", "héllo ✓ 日本",
                                   std::string("a\0b", 3)};
    // Writes under all the keys before reading any back, so a key that overwrote another one shows
    // up. The appended index keeps the values apart: {0} is stored as {0, 3} under Keys[3].
    for (const auto& value : byteValues) {
        for (std::size_t i = 0; i < std::size(Keys); ++i) {
            Bytes keyed = value;
            keyed.push_back(static_cast<std::uint8_t>(i));
            _store->SetBytes(Keys[i], keyed);
        }
        for (std::size_t i = 0; i < std::size(Keys); ++i) {
            Bytes expected = value;
            expected.push_back(static_cast<std::uint8_t>(i));
            EXPECT_EQ(_store->GetBytes(Keys[i]), expected) << "key #" << i;
        }
    }
    // The index goes on the end as a digit, so a value cut at its NUL byte would lose it: "a\0b"
    // under Keys[2] is the four characters "a\0b2".
    for (const auto& value : strings) {
        for (std::size_t i = 0; i < std::size(Keys); ++i)
            _store->SetString(Keys[i], value + std::to_string(i));
        for (std::size_t i = 0; i < std::size(Keys); ++i)
            EXPECT_EQ(_store->GetString(Keys[i], "default"), value + std::to_string(i)) << "key #" << i;
    }
    // The appended index kept the values above from being empty, so an empty one is tested here.
    // GetBytes returns the same for an empty value and an absent key; HasKey is what tells them
    // apart.
    _store->SetBytes("empty", Bytes{});
    EXPECT_TRUE(_store->HasKey("empty"));
    EXPECT_EQ(_store->GetBytes("empty"), Bytes{});
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_P(ObscuredContract, AbsentKeysReadAsEmptyWithoutAnError) {
    EXPECT_FALSE(_store->HasKey("GUID"));
    EXPECT_EQ(_store->GetBytes("GUID"), Bytes{});
    EXPECT_EQ(_store->GetString("GUID"), "");
    EXPECT_EQ(_store->GetString("GUID", "fallback"), "fallback");
    // Absence is an ordinary result and stays out of the error log, unlike a damaged entry, which
    // also reads as absent but is reported.
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_P(ObscuredContract, KeepsOneValuePerKeyAndTheOtherKindReadsAsAbsent) {
    _store->SetBytes("k", Bytes{1, 2});
    // The kind is remembered with the value: bytes asked for as a string give the default instead
    // of being reinterpreted.
    EXPECT_EQ(_store->GetString("k", "none"), "none");
    // Replaces the bytes instead of sitting next to them, which is why GetBytes comes back empty
    // afterwards.
    _store->SetString("k", "text");
    EXPECT_EQ(_store->GetBytes("k"), Bytes{});
    EXPECT_EQ(_store->GetString("k"), "text");
    EXPECT_TRUE(_store->HasKey("k"));

    _store->Delete("k");
    // Deleting a key that does not exist has no effect and, by the count at the end, logs no
    // error.
    _store->Delete("never written");
    EXPECT_FALSE(_store->HasKey("k"));
    EXPECT_EQ(_store->GetString("k", "none"), "none");
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

// Runs the contract once per factory. The label ends up in the test name, so it has to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, ObscuredContract, ::testing::ValuesIn(StoreKinds),
                         [](const auto& entry) { return std::string(entry.param.name); });

// ---- The sealed store on disk ----

struct Row {
    // Rows are matched by this blob and not by a key name, since names are not expected to be
    // visible in the file.
    Bytes id;
    // Nonce at the front, value in the middle, tag at the end: the offsets in the tamper table
    // depend on this layout.
    Bytes sealed;
};

// Reads and rewrites the stored rows directly, as someone editing the file would.
std::vector<Row> ReadRows(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    // Sorting by id keeps the row order the same from one read to the next.
    sqlite3_prepare_v2(db, "SELECT id, sealed FROM entries ORDER BY id", -1, &statement, nullptr);
    std::vector<Row> rows;
    // Copies the column at once, because SQLite's pointer is good only until the statement is
    // stepped, reset or finalized. A zero-length blob comes back as a null pointer with size 0,
    // which gives an empty vector.
    auto blob = [&](int column) {
        auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        return Bytes(data, data + sqlite3_column_bytes(statement, column));
    };
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows.push_back({blob(0), blob(1)});
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

void WriteRows(const std::filesystem::path& file, const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    // An UPDATE swaps the contents of existing rows and adds none. An id that matches no row
    // changes nothing and still ends in SQLITE_DONE.
    sqlite3_prepare_v2(db, "UPDATE entries SET sealed = ?2 WHERE id = ?1", -1, &statement, nullptr);
    for (const auto& row : rows) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on how
        // long the row's buffers live.
        sqlite3_bind_blob(statement, 1, row.id.data(), static_cast<int>(row.id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(statement, 2, row.sealed.data(), static_cast<int>(row.sealed.size()),
                          SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        // A stepped statement has to be reset before it accepts new bindings for the next row.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// Meant for ASCII needles, as used below: the haystack holds unsigned bytes while char may be
// signed, so characters above 127 might not compare equal.
bool Contains(const Bytes& haystack, std::string_view needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

class SealedStore : public ::testing::Test {
public:  // the tamper table's steps work on the fixture
    std::filesystem::path DatabaseFile() const { return _directory / SodiumObscuredStore::FileName; }
    std::filesystem::path KeyFile() const { return _directory / InstallKey::FileName; }
    // Opens a connection of its own on each call and so sees what is committed at that moment.
    std::vector<Row> Rows() const { return ReadRows(DatabaseFile()); }

    Testing::LogCapture _log;
    TempDirectory _directory;
};

TEST_F(SealedStore, ValuesSurviveReopenAndTheFilesShowNeitherNamesNorValues) {
    const std::string guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    {
        auto store = OpenSealed(_directory.Path());
        EXPECT_TRUE(store->IsPersistent());
        store->SetString("GUID", guid);
        const std::string record = "credits=12345;progression=77";
        // The guid is a key here and the value of "GUID" above, so one search for it covers both a
        // visible name and a visible value.
        store->SetBytes(guid, Bytes(record.begin(), record.end()));
        store->Flush();
        // Scans while the store is still open, because SQLite normally deletes the "-wal" file
        // when the last connection closes, and recent writes may sit there.
        for (const auto& file : {DatabaseFile(), std::filesystem::path(DatabaseFile().string() + "-wal")}) {
            auto bytes = Testing::ReadFileBytes(file);
            for (std::string_view clear :
                 {std::string_view("GUID"), std::string_view(guid), std::string_view("credits")})
                EXPECT_FALSE(Contains(bytes, clear)) << file << " shows " << clear;
        }
    }
    // The first store is gone by now, so these values have to come from disk, opened with the key
    // file it left behind.
    auto store = OpenSealed(_directory.Path());
    EXPECT_EQ(store->GetString("GUID"), guid);
    auto record = store->GetBytes(guid);
    EXPECT_EQ(std::string(record.begin(), record.end()), "credits=12345;progression=77");

    struct stat status {};
    ASSERT_EQ(stat(KeyFile().c_str(), &status), 0);
    // The mask drops the file-type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_size, static_cast<off_t>(InstallKey::Size));
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_F(SealedStore, EachWriteSealsWithAFreshNonce) {
    auto store = OpenSealed(_directory.Path());
    store->SetString("GUID", "same");
    // Reads through a second connection while the store is open, so the write has to be committed
    // by the time SetString returns.
    auto first = ReadRows(DatabaseFile());
    store->SetString("GUID", "same");
    auto second = ReadRows(DatabaseFile());
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Same key name, same text, same install key: with a repeated nonce the two blobs would be
    // identical.
    EXPECT_NE(first[0].sealed, second[0].sealed);
}

TEST_F(SealedStore, TamperedEntriesReadAsAbsentWithAnError) {
    struct Tamper {
        const char* name;
        std::function<void(SealedStore&)> apply;
        // Damage to a value is reported for the entry, a changed key for the whole database, so
        // the expected text depends on the case.
        const char* logged;
    };
    // Applies the edit to every row, since the loop below expects both "GUID" and "record" to read
    // as absent.
    auto editEach = [](SealedStore& test, const std::function<void(Bytes&)>& edit) {
        auto rows = test.Rows();
        for (auto& row : rows)
            edit(row.sealed);
        WriteRows(test.DatabaseFile(), rows);
    };
    const char* entryError = "fails to open (edited, damaged or from another install); reading it as absent";
    // The XOR cases flip one bit and keep the length, at an offset inside the nonce (3), one past
    // it (26) and the last byte, which belongs to the tag. The others change the length: one byte
    // short, 10 bytes, which is less than a nonce, and none.
    const Tamper tampers[] = {
        {"flipped byte in the nonce", [&](SealedStore& t) { editEach(t, [](Bytes& s) { s[3] ^= 0x01; }); },
         entryError},
        {"flipped byte in the value", [&](SealedStore& t) { editEach(t, [](Bytes& s) { s[26] ^= 0x80; }); },
         entryError},
        {"flipped byte in the tag", [&](SealedStore& t) { editEach(t, [](Bytes& s) { s.back() ^= 0x10; }); },
         entryError},
        {"truncated value", [&](SealedStore& t) { editEach(t, [](Bytes& s) { s.resize(s.size() - 1); }); },
         entryError},
        {"cut below a nonce", [&](SealedStore& t) { editEach(t, [](Bytes& s) { s.resize(10); }); },
         entryError},
        {"emptied", [&](SealedStore& t) { editEach(t, [](Bytes& s) { s.clear(); }); }, entryError},
        {"swapped between keys",
         [](SealedStore& t) {
             auto rows = t.Rows();
             // A failed ASSERT leaves just this lambda, not the test; it is here to protect the
             // indexing below.
             ASSERT_EQ(rows.size(), 2u);
             std::swap(rows[0].sealed, rows[1].sealed);
             WriteRows(t.DatabaseFile(), rows);
         },
         entryError},
        {"copied to an install with another key",
         [](SealedStore& t) {
             TempDirectory other;
             // Opening a store is enough to create its key file, and the temporary is closed again
             // before the copy.
             OpenSealed(other.Path());
             // The target already has a key file, and copy_file would throw without
             // overwrite_existing.
             std::filesystem::copy_file(other / InstallKey::FileName, t.KeyFile(),
                                        std::filesystem::copy_options::overwrite_existing);
         },
         "is unreadable (its values were sealed with another key); moved it aside as"},
    };
    for (const auto& tamper : tampers) {
        SCOPED_TRACE(tamper.name);
        // Starts each case from an empty directory, so that a replaced key or a file moved aside
        // does not carry over to the next one.
        std::filesystem::remove_all(_directory.Path());
        std::filesystem::create_directory(_directory.Path());
        // As a temporary, the store is closed again before the tamper step edits its files.
        OpenSealed(_directory.Path())->SetString("GUID", "0f8fad5b-d9cb-469f-a165-70867728950e");
        // Same kind on purpose: only the key name bound to each value tells a swap apart.
        OpenSealed(_directory.Path())->SetString("record", "credits=10");
        tamper.apply(*this);
        // Cleared before reopening and not after, since opening can itself log the expected
        // message.
        _log.Clear();

        auto store = OpenSealed(_directory.Path());
        EXPECT_EQ(store->GetString("GUID", "absent"), "absent");
        EXPECT_EQ(store->GetString("record", "absent"), "absent");
        // HasKey has to agree with the getters: a row that does not open does not count as
        // present.
        EXPECT_FALSE(store->HasKey("GUID"));
        EXPECT_TRUE(_log.ContainsSubstring(tamper.logged));
        EXPECT_GE(_log.Count(LogLevel::Error), 1);

        // The damaged entry stays until written again, and writing works.
        store->SetString("GUID", "new");
        EXPECT_EQ(store->GetString("GUID"), "new");
    }
}

TEST_F(SealedStore, LooseKeyFileIsRestrictedToItsOwner) {
    OpenSealed(_directory.Path())->SetString("GUID", "g");
    ASSERT_EQ(chmod(KeyFile().c_str(), 0644), 0);

    auto store = OpenSealed(_directory.Path());
    EXPECT_TRUE(_log.ContainsSubstring("had mode 644; restricted it to owner read/write"));
    struct stat status {};
    ASSERT_EQ(stat(KeyFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // The old value still opens, so the key itself was kept and just its permissions changed.
    EXPECT_EQ(store->GetString("GUID"), "g");
}

TEST_F(SealedStore, DamagedKeyFileIsMovedAsideAndReplaced) {
    // There is no database yet, so replacing the key leaves no stored value unreadable.
    Testing::WriteFileBytes(KeyFile(), Bytes{1, 2, 3, 4, 5});
    {
        auto store = OpenSealed(_directory.Path());
        EXPECT_TRUE(_log.ContainsSubstring("Key file " + KeyFile().string() + " is damaged"));
        EXPECT_EQ(Testing::ReadFileBytes(KeyFile().string() + ".corrupt-1"), (Bytes{1, 2, 3, 4, 5}));
        EXPECT_TRUE(store->IsPersistent());
        store->SetString("GUID", "g");
    }
    _log.Clear();
    // A value that reads back without an error shows that the new key was saved, not merely used
    // for the first run.
    EXPECT_EQ(OpenSealed(_directory.Path())->GetString("GUID"), "g");
    EXPECT_EQ(Testing::ReadFileBytes(KeyFile()).size(), InstallKey::Size);
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_F(SealedStore, UnreadableKeyFileLeavesTheDatabaseUntouched) {
    OpenSealed(_directory.Path())->SetString("GUID", "kept");
    // Taken after the temporary store has closed, so the bytes can be compared with those of
    // another closed database.
    auto databaseBytes = Testing::ReadFileBytes(DatabaseFile());
    std::filesystem::path keyCopy = KeyFile().string() + ".saved";
    std::filesystem::rename(KeyFile(), keyCopy);
    // A directory in its place fails for the root user too, whom file permissions would not stop.
    std::filesystem::create_directory(KeyFile());  // a key file that exists but cannot be read
    {
        auto store = OpenSealed(_directory.Path());
        EXPECT_TRUE(
            _log.ContainsSubstring("cannot be read (not a regular file); using a key for this run only"));
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->GetString("GUID", "absent"), "absent");
        store->SetString("GUID", "this run");
        EXPECT_EQ(store->GetString("GUID"), "this run");
    }
    // Compared once the store is closed, which covers its opening, its write and its closing.
    EXPECT_EQ(Testing::ReadFileBytes(DatabaseFile()), databaseBytes);

    // The directory has to go first, as a file cannot be renamed over one; remove works because it
    // is empty.
    std::filesystem::remove(KeyFile());
    std::filesystem::rename(keyCopy, KeyFile());
    EXPECT_EQ(OpenSealed(_directory.Path())->GetString("GUID"), "kept");
}

}  // namespace
