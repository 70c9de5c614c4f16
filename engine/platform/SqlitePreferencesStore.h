#pragma once

#include "engine/platform/IPreferencesStore.h"
#include "engine/platform/SqliteDatabase.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <variant>

namespace Engine {

// The preferences of one install in one SQLite database under the data directory.
//
// Each write is one transaction committed to the write-ahead log with synchronous=FULL: it is on
// disk when the call returns, and a process killed at any instant leaves either the old or the
// new value; so Flush has nothing left to do (checkpointing there would add two more syncs to
// every flushed write for no gain in safety). A damaged file is moved aside and the store starts
// empty; an unusable location keeps the values in memory for the run (see SqliteDatabase).
class SqlitePreferencesStore final : public IPreferencesStore {
public:
    static constexpr const char* FileName = "preferences.db";

    explicit SqlitePreferencesStore(const std::filesystem::path& databaseFile);

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void Flush() override {}
    void DeleteAll() override;

    // False when the values live in memory only (the database could not be opened).
    bool IsPersistent() const;

private:
    using Value = std::variant<std::int64_t, std::string>;
    std::optional<Value> Read(std::string_view key) const;
    void Write(std::string_view key, const Value& value);
    Result<void> Prepare(SqliteDatabase& database);

    std::unique_ptr<SqliteDatabase> _database;
    SqliteStatement* _select = nullptr;
    SqliteStatement* _upsert = nullptr;
    SqliteStatement* _delete = nullptr;
    SqliteStatement* _deleteAll = nullptr;
};

}  // namespace Engine
