#pragma once

#include "engine/platform/IObscuredStore.h"
#include "engine/platform/InstallKey.h"
#include "engine/platform/SqliteDatabase.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

namespace Engine {

// The obscured store over libsodium, in its own SQLite database file beside the plain
// preferences (same durability: each write one transaction, on disk when the call returns).
//
// Each value is sealed with XChaCha20-Poly1305 under the install's key (InstallKey) with a fresh
// random nonce per write. The key name is bound as associated data and the entry kind travels
// inside the sealed text, so a value moved to another key, flipped, truncated or copied from
// another install fails to open: it reads as absent and logs an error. Key names are stored only
// as keyed BLAKE2b hashes, so the file shows neither names nor values.
//
// The database remembers a check value of the key it was sealed with. Opened with another key
// (database copied from another install, key file lost or replaced), none of its entries could
// open: the database is moved aside as <name>.corrupt-<n>, kept for recovery with the right key,
// and the store starts empty, with an error logged.
class SodiumObscuredStore final : public IObscuredStore {
public:
    static constexpr const char* FileName = "obscured.db";

    SodiumObscuredStore(const std::filesystem::path& databaseFile, const std::filesystem::path& keyFile);
    ~SodiumObscuredStore() override;
    SodiumObscuredStore(const SodiumObscuredStore&) = delete;
    SodiumObscuredStore& operator=(const SodiumObscuredStore&) = delete;

    bool HasKey(std::string_view key) const override;
    void Delete(std::string_view key) override;
    std::vector<std::uint8_t> GetBytes(std::string_view key) const override;
    void SetBytes(std::string_view key, std::span<const std::uint8_t> value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    // Nothing is left to do: every write was committed durably when it returned.
    void Flush() override {}

    // False when written values will not outlive the process (no database file or no saved key).
    bool IsPersistent() const;

private:
    enum class Kind : std::uint8_t { Bytes = 1, String = 2 };
    struct Entry {
        Kind kind;
        std::vector<std::uint8_t> value;
    };
    using SubKey = std::array<unsigned char, 32>;
    using EntryId = std::array<unsigned char, 32>;

    Result<void> Prepare(SqliteDatabase& database);
    EntryId IdOf(std::string_view key) const;
    std::optional<Entry> Open(std::string_view key) const;
    void Seal(std::string_view key, Kind kind, std::span<const std::uint8_t> value);

    // Derived from the install key, which itself is wiped once they are made.
    struct Keys {
        SubKey seal{};
        SubKey name{};
        SubKey check{};
    };
    std::unique_ptr<Keys> _keys;
    bool _ready = false;
    bool _keyPersistent = false;

    std::unique_ptr<SqliteDatabase> _database;
    SqliteStatement* _select = nullptr;
    SqliteStatement* _upsert = nullptr;
    SqliteStatement* _delete = nullptr;
};

}  // namespace Engine
