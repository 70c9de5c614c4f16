#pragma once

#include "engine/core/Result.h"
#include "engine/platform/SqliteStatement.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace Engine {

// One SQLite database file of a store, opened for writes that survive a kill at any instant:
// write-ahead log with synchronous=FULL, so a write committed (one statement, one transaction)
// is on disk when it returns and a half-done write is rolled back on the next open.
//
// A file that is not a database, fails its check or cannot serve its store (a foreign table under
// the same name, values sealed under another key) is moved aside as <name>.corrupt-<n> with its log, and a
// fresh database is started. A file that cannot be opened at all (no space, no permission, held elsewhere) is
// left alone and the store lives in memory for this run. Both are logged as errors; neither throws.
//
// Every file carries the generation of its layout in SQLite's user_version: files from before it
// was kept read 0 and are stamped with the current one. A file stamped with a later generation was
// written by a newer game: it is left untouched (this run keeps its values in memory), never moved
// aside or rewritten.
class SqliteDatabase {
public:
    // The layout generation this build writes and reads up to.
    static constexpr int FormatVersion = 1;

    // Prepares what a store needs on a freshly opened database (the schema is already applied).
    // Fails, with the reason, when this database cannot serve the store.
    using SetUp = std::function<Result<void>(SqliteDatabase&)>;

    // `what` names the database in log lines ("Preferences database").
    static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file, std::string_view schema,
                                                const SetUp& setUp, std::string_view what);
    // A database that lives in memory only, for a store that must not touch its file this run.
    static std::unique_ptr<SqliteDatabase> OpenInMemory(std::string_view schema, const SetUp& setUp,
                                                        std::string_view what);

private:
    struct Token {};  // only Open creates databases

public:
    SqliteDatabase(Token, sqlite3* handle, std::filesystem::path file, bool persistent);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // False once the store fell back to memory: nothing written will outlive the process.
    bool IsPersistent() const { return _persistent; }
    const std::filesystem::path& File() const { return _file; }

    // A statement owned by this database, valid as long as it is, or why it does not prepare.
    Result<SqliteStatement*> Prepare(std::string_view sql);
    // Runs SQL text that binds nothing (schema, pragmas).
    Result<void> Execute(std::string_view sql);

private:
    struct OpenFailure {
        bool damaged = false;  // the file itself is bad, as opposed to the file system refusing it
        std::string message;
        bool newer = false;  // written by a newer game: to be left exactly as it is
    };
    static std::unique_ptr<SqliteDatabase> TryOpen(const std::filesystem::path& file, bool persistent,
                                                   std::string_view schema, const SetUp& setUp,
                                                   std::string_view what, OpenFailure& failure);

    sqlite3* _handle;
    std::filesystem::path _file;
    bool _persistent;
    std::vector<std::unique_ptr<SqliteStatement>> _statements;
};

}  // namespace Engine
