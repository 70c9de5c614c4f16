/*
 * Opens a database, checks it and falls back in steps: a damaged file is moved aside and replaced
 * by an empty one, and if no file can be used the values live in memory. Open and OpenInMemory
 * both rely on TryOpen, whose OpenFailure tells Open whether the file is damaged, newer or merely
 * unavailable. Prepare hands out statements that the database owns, so callers must drop them
 * before it is destroyed.
 */
#include "engine/platform/SqliteDatabase.h"

#include "engine/core/Log.h"
#include "engine/platform/MoveAside.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace Engine {
namespace {

// How long SQLite keeps retrying a locked database before it reports it as busy.
constexpr int BusyTimeoutMs = 2000;

// Extended codes carry the primary code in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT. Busy,
// permission and disk errors are not damage, so they do not get the file moved.
bool IsDamage(int resultCode) {
    int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs `sql` and returns the first column of its first row (pragmas answer that way).
int QueryText(sqlite3* handle, const char* sql, std::string& answer) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            answer = text != nullptr ? text : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            // A statement that gives no row succeeds and leaves `answer` as it was.
            rc = SQLITE_OK;
        }
    }
    // The column text belongs to the statement, so it has to be copied before this call.
    sqlite3_finalize(statement);
    return rc;
}

// Moves the database and its write-ahead log aside together, so the pair can still be opened
// for inspection; the shared-memory index is derived data and is simply removed.
Result<std::filesystem::path> MoveDatabaseAside(const std::filesystem::path& file) {
    // The main file goes first; if it cannot be moved, the log and index are left alone.
    auto aside = MoveAside(file, "corrupt");
    if (!aside)
        return aside;
    std::error_code ec;
    // SQLite finds a log by the database's name plus "-wal", so it takes the new name too:
    // x.db.corrupt-1 goes with x.db.corrupt-1-wal. Left behind, it would sit beside the new empty
    // database.
    std::filesystem::path wal = file.string() + "-wal";
    if (std::filesystem::exists(wal, ec))
        std::filesystem::rename(wal, aside.Value().string() + "-wal", ec);
    std::filesystem::remove(file.string() + "-shm", ec);
    return aside;
}

}  // namespace

SqliteDatabase::SqliteDatabase(Token, sqlite3* handle, std::filesystem::path file, bool persistent)
    : _handle(handle), _file(std::move(file)), _persistent(persistent) {}

SqliteDatabase::~SqliteDatabase() {
    // Statements go first, because sqlite3_close_v2 keeps a connection alive while unfinalized
    // statements remain.
    _statements.clear();
    sqlite3_close_v2(_handle);
}

// Makes one attempt and returns null with `failure` filled in when a step fails. What to do about
// it is left to the callers.
std::unique_ptr<SqliteDatabase> SqliteDatabase::TryOpen(const std::filesystem::path& file, bool persistent,
                                                        std::string_view schema, const SetUp& setUp,
                                                        std::string_view what, OpenFailure& failure) {
    sqlite3* handle = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    std::string name = persistent ? file.string() : ":memory:";
    // Owner-only from the first byte (SQLite gives its journal files the database's mode).
    if (const int fd =
            persistent ? ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600) : -1;
        fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    int rc = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails; it carries the message and still
        // has to be closed.
        failure = {false, handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc), false};
        sqlite3_close_v2(handle);
        return nullptr;
    }
    // The object owns the handle from here on, so the early returns below close it.
    auto database = std::make_unique<SqliteDatabase>(Token{}, handle, file, persistent);
    auto fail = [&](int code, std::string message) {
        failure = {IsDamage(code), std::move(message), false};
        return nullptr;
    };
    sqlite3_busy_timeout(handle, BusyTimeoutMs);

    // Check and set up before changing anything, so a file that turns out to be someone else's
    // is moved aside exactly as it was found.
    std::string answer;
    // Opening does not yet read the file, so one that is not a database is normally found out
    // here.
    if (int code = QueryText(handle, "PRAGMA quick_check", answer); code != SQLITE_OK)
        return fail(code, sqlite3_errmsg(handle));
    if (answer != "ok")
        return fail(SQLITE_CORRUPT, "integrity check: " + answer);
    if (int code = QueryText(handle, "PRAGMA user_version", answer); code != SQLITE_OK)
        return fail(code, sqlite3_errmsg(handle));
    // A new file answers 0 and passes. A newer one is not marked as damaged, so Open leaves it in
    // place.
    if (const int stored = std::atoi(answer.c_str()); stored > FormatVersion) {
        failure = {
            false,
            fmt::format("written by a newer version of the game (format {0}; this one reads up to {1})",
                        stored, FormatVersion),
            true};
        return nullptr;
    }

    if (auto applied = database->Execute(schema); !applied)
        return fail(sqlite3_errcode(handle), applied.Error());
    if (auto ready = setUp(*database); !ready) {
        // The tables are there but the store cannot use them: someone else's database.
        return fail(SQLITE_CORRUPT, ready.Error());
    }
    // `answer` still holds the user_version, so this has to come before the next query. Stamping
    // waits until set-up has succeeded, so a rejected file does not get the version number.
    if (answer != std::to_string(FormatVersion)) {
        if (auto stamped = database->Execute(fmt::format("PRAGMA user_version = {0}", FormatVersion));
            !stamped)
            return fail(sqlite3_errcode(handle), stamped.Error());
    }

    if (int code = QueryText(handle, "PRAGMA journal_mode=WAL", answer); code != SQLITE_OK)
        return fail(code, sqlite3_errmsg(handle));
    if (persistent && answer != "wal")
        Log::WarningFormat("{0} {1}: write-ahead log unavailable, using journal mode {2}", what,
                           file.string(), answer);
    // In WAL mode, FULL syncs the log at each commit, so a committed write survives a power loss.
    if (int code = QueryText(handle, "PRAGMA synchronous=FULL", answer); code != SQLITE_OK)
        return fail(code, sqlite3_errmsg(handle));
    return database;
}

// A damaged file gets one more attempt after it is moved aside; if that fails too, its reason
// replaces the first and the values go to memory.
std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file,
                                                     std::string_view schema, const SetUp& setUp,
                                                     std::string_view what) {
    OpenFailure failure;
    if (auto database = TryOpen(file, true, schema, setUp, what, failure))
        return database;

    if (failure.damaged) {
        if (auto aside = MoveDatabaseAside(file)) {
            Log::ErrorFormat("{0} {1} is unreadable ({2}); moved it aside as {3} and started empty", what,
                             file.string(), failure.message, aside.Value().string());
            if (auto database = TryOpen(file, true, schema, setUp, what, failure))
                return database;
        } else {
            failure.message += "; cannot move it aside: " + aside.Error();
        }
    }
    if (failure.newer)
        Log::ErrorFormat(
            "{0} {1} is refused: {2}; it is left untouched and this run keeps its values in memory", what,
            file.string(), failure.message);
    else
        Log::ErrorFormat("{0} {1} cannot be opened ({2}); keeping its values in memory for this run", what,
                         file.string(), failure.message);
    return OpenInMemory(schema, setUp, what);
}

// The last resort, so callers have to handle a null result.
std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenInMemory(std::string_view schema, const SetUp& setUp,
                                                             std::string_view what) {
    OpenFailure failure;
    if (auto database = TryOpen({}, false, schema, setUp, what, failure))
        return database;
    Log::ErrorFormat("{0}: even an in-memory database failed ({1}); nothing will be kept", what,
                     failure.message);
    return nullptr;
}

// The returned pointer stays valid as more statements are added, since the list holds pointers and
// growing it does not move the statements. The length is passed because a view need not end in
// NUL.
Result<SqliteStatement*> SqliteDatabase::Prepare(std::string_view sql) {
    using R = Result<SqliteStatement*>;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(_handle, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return R::Failure(sqlite3_errmsg(_handle));
    }
    // Blank text or a lone comment compiles without error but yields no statement.
    if (statement == nullptr)
        return R::Failure("no statement in the text");
    _statements.push_back(std::make_unique<SqliteStatement>(_handle, statement));
    return R::Success(_statements.back().get());
}

Result<void> SqliteDatabase::Execute(std::string_view sql) {
    // sqlite3_exec needs a terminating NUL, hence the copy. It runs several statements in one
    // text, as a schema with more than one table needs.
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(_handle, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string error = message != nullptr ? message : sqlite3_errstr(rc);
        // SQLite allocated the message, so it is freed with SQLite's own function once copied;
        // null is accepted.
        sqlite3_free(message);
        return Result<void>::Failure(std::move(error));
    }
    return Result<void>::Success();
}

}  // namespace Engine
