#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// One prepared statement, kept for the life of its database and reused for every call. Values
// only ever reach SQL through Bind*, never by building SQL text: keys come from outside.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, sqlite3_stmt* statement)
        : _database(database), _statement(statement) {}
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1, as in SQLite.
    void BindText(int index, std::string_view text);
    void BindInt(int index, std::int64_t value);
    void BindBlob(int index, std::span<const std::uint8_t> bytes);

    // Steps once: true while a row is available. Done() tells a finished statement from a failure.
    bool Step();
    bool Done() const { return _done; }
    // The SQLite message of the last failure (empty after success).
    const std::string& Error() const { return _error; }

    // Columns are numbered from 0, as in SQLite.
    bool ColumnIsInteger(int column) const;
    bool ColumnIsText(int column) const;
    std::int64_t ColumnInt(int column) const;
    std::string ColumnText(int column) const;
    std::vector<std::uint8_t> ColumnBlob(int column) const;

    // Runs the statement to its end, for writes. False (with Error()) on failure.
    bool Run();
    // Ready for the next use: clears the row, the bindings and the last state.
    void Reset();

private:
    void Check(int bindResult);

    sqlite3* _database;
    sqlite3_stmt* _statement;
    bool _done = false;
    std::string _error;
    std::string _bindError;
};

// Resets a statement when the scope that uses it ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(SqliteStatement& statement) : _statement(statement) {}
    ~StatementUse() { _statement.Reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    SqliteStatement* operator->() { return &_statement; }

private:
    SqliteStatement& _statement;
};

}  // namespace Engine
