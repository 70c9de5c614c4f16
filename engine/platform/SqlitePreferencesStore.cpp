/*
 * Keeps preferences as key and value rows in one SQLite table, reached through four statements
 * that are prepared once, while the database is being opened. The typed getters go through Read
 * and the setters through Write, which carry a variant of 64-bit integer or string. Each use of a
 * statement is wrapped in a guard that resets it afterwards, so the next call starts without old
 * bindings. A failed statement is logged and not reported to the caller: reads then look like a
 * missing key.
 */
#include "engine/platform/SqlitePreferencesStore.h"

#include "engine/core/Log.h"

#include <limits>

namespace Engine {
namespace {

constexpr const char* What = "Preferences database";

// The value column has no declared type, so SQLite keeps each value's own storage class
// (INTEGER or TEXT): the kind of an entry is the type of its value.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";

}  // namespace

// The set-up callback runs inside Open, before _database is assigned, so Prepare must use the
// database it is handed and not the member.
SqlitePreferencesStore::SqlitePreferencesStore(const std::filesystem::path& databaseFile) {
    _database = SqliteDatabase::Open(
        databaseFile, Schema, [this](SqliteDatabase& database) { return Prepare(database); }, What);
}

// Fills the four statement pointers, which the database owns. A failure tells Open that this
// database cannot serve the store; when Open then starts a fresh one, a new run overwrites the
// pointers set by the failed attempt.
Result<void> SqlitePreferencesStore::Prepare(SqliteDatabase& database) {
    const std::pair<SqliteStatement**, const char*> statements[] = {
        {&_select, "SELECT value FROM preferences WHERE key = ?1"},
        {&_upsert,
         "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&_delete, "DELETE FROM preferences WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM preferences"},
    };
    for (auto [statement, sql] : statements) {
        auto prepared = database.Prepare(sql);
        if (!prepared)
            return Result<void>::Failure("unexpected layout: " + prepared.Error());
        *statement = prepared.Value();
    }
    return Result<void>::Success();
}

bool SqlitePreferencesStore::IsPersistent() const {
    return _database != nullptr && _database->IsPersistent();
}

std::optional<SqlitePreferencesStore::Value> SqlitePreferencesStore::Read(std::string_view key) const {
    if (_database == nullptr)
        return std::nullopt;
    // The returned Value is built before this guard resets the statement, so the column is read
    // while its row is still current.
    StatementUse select(*_select);
    select->BindText(1, key);
    if (!select->Step()) {
        // Step is false both for a key that is not there and for an error; only the error is
        // logged.
        if (!select->Done())
            Log::ErrorFormat("Could not read preference \"{0}\": {1}", key, select->Error());
        return std::nullopt;
    }
    if (select->ColumnIsInteger(0))
        return Value(select->ColumnInt(0));
    if (select->ColumnIsText(0))
        return Value(select->ColumnText(0));
    return std::nullopt;  // a kind this store never writes (edited by hand): absent
}

void SqlitePreferencesStore::Write(std::string_view key, const Value& value) {
    if (_database == nullptr)
        return;
    StatementUse upsert(*_upsert);
    upsert->BindText(1, key);
    // The bound type becomes the stored kind. After SetString("level", "5"), GetInt("level", 1)
    // finds text and returns 1; no conversion takes place.
    if (auto* number = std::get_if<std::int64_t>(&value))
        upsert->BindInt(2, *number);
    else
        upsert->BindText(2, std::get<std::string>(value));
    if (!upsert->Run())
        Log::ErrorFormat("Could not write preference \"{0}\": {1}", key, upsert->Error());
}

// Also false when the read fails or the value is neither integer nor text.
bool SqlitePreferencesStore::HasKey(std::string_view key) const {
    return Read(key).has_value();
}

void SqlitePreferencesStore::DeleteKey(std::string_view key) {
    if (_database == nullptr)
        return;
    StatementUse remove(*_delete);
    remove->BindText(1, key);
    if (!remove->Run())
        Log::ErrorFormat("Could not delete preference \"{0}\": {1}", key, remove->Error());
}

std::int32_t SqlitePreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto value = Read(key);
    auto* number = value ? std::get_if<std::int64_t>(&*value) : nullptr;
    if (number == nullptr)
        return defaultValue;
    // The column holds 64-bit integers, so 2147483648 can be read back although SetInt cannot
    // write it; it yields the default instead of wrapping to a negative number.
    if (*number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max()) {
        Log::WarningFormat("Preference \"{0}\" holds {1}, outside the integer range; using {2}", key, *number,
                           defaultValue);
        return defaultValue;
    }
    return static_cast<std::int32_t>(*number);
}

void SqlitePreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    Write(key, Value(std::int64_t{value}));
}

std::string SqlitePreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = Read(key);
    auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? *text : std::string(defaultValue);
}

void SqlitePreferencesStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Value(std::string(value)));
}

// Removes the rows but keeps the table, so the prepared statements stay usable.
void SqlitePreferencesStore::DeleteAll() {
    if (_database == nullptr)
        return;
    StatementUse removeAll(*_deleteAll);
    if (!removeAll->Run())
        Log::ErrorFormat("Could not delete all preferences: {0}", removeAll->Error());
}

}  // namespace Engine
