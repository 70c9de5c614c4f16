/*
 * Wraps a prepared SQLite statement so that it can be bound, stepped, read and reused. A bind
 * failure is remembered and surfaces at the next Step, so callers check for errors once, after
 * running. Columns are meant to be read while Step has just returned true, and Reset belongs
 * between two uses.
 */
#include "engine/platform/SqliteStatement.h"

#include <sqlite3.h>

namespace Engine {

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    Check(sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(_statement, index, value));
}

void SqliteStatement::BindBlob(int index, std::span<const std::uint8_t> bytes) {
    // A null pointer would bind SQL NULL instead of an empty blob.
    static const std::uint8_t empty = 0;
    Check(sqlite3_bind_blob64(_statement, index, bytes.empty() ? &empty : bytes.data(), bytes.size(),
                              SQLITE_TRANSIENT));
}

void SqliteStatement::Check(int bindResult) {
    // A parameter that failed to bind would silently stay NULL; the next Step fails instead.
    if (bindResult != SQLITE_OK && _bindError.empty())
        _bindError = sqlite3_errstr(bindResult);
}

bool SqliteStatement::Step() {
    if (!_bindError.empty()) {
        _done = false;
        _error = _bindError;
        return false;
    }
    int rc = sqlite3_step(_statement);
    if (rc == SQLITE_ROW)
        return true;
    // A returned row leaves _done untouched, so Done() is meaningful only after Step has returned
    // false.
    _done = rc == SQLITE_DONE;
    if (!_done)
        _error = sqlite3_errmsg(_database);
    return false;
}

bool SqliteStatement::ColumnIsInteger(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_INTEGER;
}

bool SqliteStatement::ColumnIsText(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_TEXT;
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(_statement, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its size because the fetch may convert the value, and
    // sqlite3_column_bytes then reports the UTF-8 length. Building from that length keeps embedded
    // zero bytes.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    int size = sqlite3_column_bytes(_statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::vector<std::uint8_t> SqliteStatement::ColumnBlob(int column) const {
    auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(_statement, column));
    int size = sqlite3_column_bytes(_statement, column);
    if (bytes == nullptr)
        return {};
    return std::vector<std::uint8_t>(bytes, bytes + size);
}

bool SqliteStatement::Run() {
    while (Step()) {
    }
    return _done;
}

void SqliteStatement::Reset() {
    // Resetting ends a SELECT left on its row, which would otherwise keep its read transaction
    // open. It does not drop the bound values, hence the separate clear.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
    _done = false;
    _error.clear();
    _bindError.clear();
}

}  // namespace Engine
