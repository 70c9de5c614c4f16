/*
 * Tests the SQLite wrapper and the helper that moves files aside, both of which report failure
 * through a result object that carries a reason. The database tests run SQL in memory, or open a
 * real file with a set-up callback that decides whether the file is accepted. When it is refused,
 * the file goes aside under a numbered name and a new database is opened in its place. The helper
 * is then tested alone for how it picks that number.
 */
#include "TempDirectory.h"

#include "engine/platform/MoveAside.h"
#include "engine/platform/SqliteDatabase.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using Engine::Result;
using Engine::SqliteDatabase;
using testing::HasSubstr;
using Testing::TempDirectory;

constexpr const char* Schema = "CREATE TABLE IF NOT EXISTS items (id INTEGER PRIMARY KEY, name TEXT);";

// The set-up accepts the database as it is, so a test starts with the empty items table from the
// schema.
std::unique_ptr<SqliteDatabase> InMemory() {
    return SqliteDatabase::OpenInMemory(
        Schema, [](SqliteDatabase&) { return Result<void>::Success(); }, "Test database");
}

// What SQL text runs or prepares, and what fails with SQLite's reason.
TEST(SqliteDatabaseTest, ExecuteAndPrepareSayWhyTheyFail) {
    auto database = InMemory();
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(database->Execute("INSERT INTO items (name) VALUES ('a');").Ok());
    const auto broken = database->Execute("INSERT INTO nowhere VALUES (1);");
    EXPECT_FALSE(broken.Ok());
    // The table name can come only from SQLite's own message, so finding it shows that the reason
    // is passed on.
    EXPECT_THAT(broken.Error(), HasSubstr("nowhere"));

    const auto prepared = database->Prepare("SELECT name FROM items WHERE id = ?1");
    ASSERT_TRUE(prepared.Ok());
    EXPECT_NE(prepared.Value(), nullptr);
    const auto unknown = database->Prepare("SELECT missing FROM items");
    EXPECT_FALSE(unknown.Ok());
    EXPECT_THAT(unknown.Error(), HasSubstr("missing"));
    // SQLite itself reports success for blank text and hands back a null statement. Prepare has to
    // turn that into a failure, or callers would step a null pointer.
    EXPECT_FALSE(database->Prepare("  ").Ok()) << "text without a statement";
}

// A store whose set-up fails cannot use the file: it is moved aside with the reason in the log, and
// a fresh database takes its place.
TEST(SqliteDatabaseTest, ASetUpThatFailsMovesTheFileAsideWithItsReason) {
    TempDirectory directory;
    const auto file = directory / "store.db";
    bool refuse = true;
    // Refuses once. The first call sees the existing file and fails; the second sees the
    // replacement and succeeds. A set-up that kept refusing would reject the fresh database as
    // well.
    const SqliteDatabase::SetUp setUp = [&refuse](SqliteDatabase&) {
        if (refuse) {
            refuse = false;
            return Result<void>::Failure("someone else's tables");
        }
        return Result<void>::Success();
    };
    { std::ofstream(file) << ""; }
    Testing::LogCapture log;
    auto database = SqliteDatabase::Open(file, Schema, setUp, "Test database");
    ASSERT_NE(database, nullptr);
    // Shows that the replacement is a file again and not a database held in memory.
    EXPECT_TRUE(database->IsPersistent());
    EXPECT_TRUE(std::filesystem::exists(directory / "store.db.corrupt-1"));
    EXPECT_TRUE(log.ContainsSubstring("someone else's tables"));
}

TEST(MoveAsideTest, TakesTheFirstFreeNameOrSaysWhyNot) {
    TempDirectory directory;
    const auto file = directory / "data.bin";
    { std::ofstream(file) << "one"; }
    { std::ofstream(directory / "data.bin.corrupt-1") << "older"; }
    // With "corrupt-1" taken, the search has to go on to 2 instead of overwriting the older copy.
    const auto moved = Engine::MoveAside(file, "corrupt");
    ASSERT_TRUE(moved.Ok()) << moved.Error();
    EXPECT_EQ(moved.Value(), directory / "data.bin.corrupt-2");
    EXPECT_FALSE(std::filesystem::exists(file));

    // A source that does not exist is an ordinary failure with a text, not an exception.
    const auto missing = Engine::MoveAside(directory / "absent.bin", "corrupt");
    EXPECT_FALSE(missing.Ok());
    EXPECT_FALSE(missing.Error().empty());
}

}  // namespace
