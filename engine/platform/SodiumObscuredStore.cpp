/*
 * Seals values on their way into a database table and opens them on their way out. The constructor
 * derives the subkeys before it opens the database, because Prepare already needs one of them to
 * check that the database belongs to this key. Both setters go through Seal, while the getters and
 * HasKey go through Open, which reports a row that fails to open as absent. The constructor can
 * end without keys or without a database, so these paths test _ready and _database first.
 */
#include "engine/platform/SodiumObscuredStore.h"

#include "engine/core/Log.h"

#include <sodium.h>

#include <cstring>

namespace Engine {
namespace {

constexpr const char* What = "Obscured store database";
// The context is exactly eight characters; the extra element holds the terminating NUL.
constexpr char KdfContext[crypto_kdf_CONTEXTBYTES + 1] = "VarnelOb";
// Each id yields a separate subkey from the same install key. Changing the seal or name id would
// still pass the key check, yet existing rows would no longer open or be found.
constexpr std::uint64_t SealKeyId = 1;
constexpr std::uint64_t NameKeyId = 2;
constexpr std::uint64_t CheckKeyId = 3;
// Prefixes the associated data, so a sealed value means something only to this store's format;
// its terminating NUL separates it from the key name.
constexpr char AssociatedPrefix[] = "varnel.obscured.v1";
constexpr std::string_view CheckLabel = "varnel.obscured.key-check";
constexpr std::size_t NonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t TagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS entries (id BLOB PRIMARY KEY NOT NULL, sealed BLOB NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID;";

// sizeof counts the NUL, so the prefix takes 19 bytes and the key name "a" gives 20. The empty
// case is skipped because an empty view may hold a null pointer.
std::vector<std::uint8_t> AssociatedData(std::string_view key) {
    std::vector<std::uint8_t> data(sizeof(AssociatedPrefix) + key.size());
    std::memcpy(data.data(), AssociatedPrefix, sizeof(AssociatedPrefix));
    if (!key.empty())
        std::memcpy(data.data() + sizeof(AssociatedPrefix), key.data(), key.size());
    return data;
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

SodiumObscuredStore::SodiumObscuredStore(const std::filesystem::path& databaseFile,
                                         const std::filesystem::path& keyFile)
    : _keys(std::make_unique<Keys>()) {
    // After this return _ready stays false and _database null, so reads find nothing and writes
    // log an error.
    if (sodium_init() < 0) {
        Log::Error("The cryptography library failed to start; obscured values cannot be read or kept");
        return;
    }
    sodium_mlock(_keys.get(), sizeof(Keys));  // best effort: keeps the keys out of swap
    std::array<unsigned char, InstallKey::Size> installKey{};
    _keyPersistent = InstallKey::LoadOrCreate(keyFile, installKey);
    crypto_kdf_derive_from_key(_keys->seal.data(), _keys->seal.size(), SealKeyId, KdfContext,
                               installKey.data());
    crypto_kdf_derive_from_key(_keys->name.data(), _keys->name.size(), NameKeyId, KdfContext,
                               installKey.data());
    crypto_kdf_derive_from_key(_keys->check.data(), _keys->check.size(), CheckKeyId, KdfContext,
                               installKey.data());
    sodium_memzero(installKey.data(), installKey.size());
    _ready = true;

    // Runs once per attempt to open, so twice when a damaged file is replaced; the later run
    // points the statements at the new database.
    auto setUp = [this](SqliteDatabase& database) { return Prepare(database); };
    // With a key for this run only, the file's entries could not open anyway, and moving the file
    // aside would put them out of reach once the real key file is readable again: leave it alone.
    _database = _keyPersistent ? SqliteDatabase::Open(databaseFile, Schema, setUp, What)
                               : SqliteDatabase::OpenInMemory(Schema, setUp, What);
}

SodiumObscuredStore::~SodiumObscuredStore() {
    _database.reset();
    sodium_munlock(_keys.get(), sizeof(Keys));  // also wipes them
}

// Prepares the statements and compares the stored check value with this key's. A failure makes
// SqliteDatabase treat the file as damaged and move it aside. The statement pointers are borrowed
// from the database and die with it, so they may be used only while _database is set.
Result<void> SodiumObscuredStore::Prepare(SqliteDatabase& database) {
    using R = Result<void>;
    const std::pair<SqliteStatement**, const char*> statements[] = {
        {&_select, "SELECT sealed FROM entries WHERE id = ?1"},
        {&_upsert,
         "INSERT INTO entries (id, sealed) VALUES (?1, ?2) ON CONFLICT (id) DO UPDATE SET sealed = "
         "excluded.sealed"},
        {&_delete, "DELETE FROM entries WHERE id = ?1"},
    };
    for (auto [statement, sql] : statements) {
        auto prepared = database.Prepare(sql);
        if (!prepared)
            return R::Failure("unexpected layout: " + prepared.Error());
        *statement = prepared.Value();
    }

    // A keyed hash of a fixed label identifies the key without revealing it, so it can be stored
    // in the open.
    std::array<std::uint8_t, 32> check{};
    crypto_generichash(check.data(), check.size(), reinterpret_cast<const unsigned char*>(CheckLabel.data()),
                       CheckLabel.size(), _keys->check.data(), _keys->check.size());
    auto readCheck = database.Prepare("SELECT value FROM meta WHERE name = 'key_check'");
    if (!readCheck)
        return R::Failure("unexpected layout: " + readCheck.Error());
    StatementUse use(*readCheck.Value());
    if (use->Step()) {
        auto stored = use->ColumnBlob(0);
        // The sizes are compared first because sodium_memcmp reads the same length from both
        // sides.
        if (stored.size() != check.size() || sodium_memcmp(stored.data(), check.data(), check.size()) != 0)
            return R::Failure("its values were sealed with another key");
        return R::Success();
    }
    // Step is also false on an error, which must not pass for a missing check value, or a new one
    // would be written.
    if (!use->Done())
        return R::Failure(use->Error());
    // No check value yet: this key claims the database, and later opens are compared with it.
    auto writeCheck = database.Prepare("INSERT INTO meta (name, value) VALUES ('key_check', ?1)");
    if (!writeCheck)
        return R::Failure("unexpected layout: " + writeCheck.Error());
    StatementUse write(*writeCheck.Value());
    write->BindBlob(1, check);
    if (!write->Run())
        return R::Failure(write->Error());
    return R::Success();
}

bool SodiumObscuredStore::IsPersistent() const {
    return _keyPersistent && _database != nullptr && _database->IsPersistent();
}

// The same name gives the same id under one install key, so rows can be looked up without their
// names. The name subkey keeps others from hashing guessed names to find them.
SodiumObscuredStore::EntryId SodiumObscuredStore::IdOf(std::string_view key) const {
    EntryId id{};
    crypto_generichash(id.data(), id.size(), reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                       _keys->name.data(), _keys->name.size());
    return id;
}

// Gives nothing when the store is unavailable, the row is missing, the read fails or the row does
// not open; the last two are logged.
std::optional<SodiumObscuredStore::Entry> SodiumObscuredStore::Open(std::string_view key) const {
    if (!_ready || _database == nullptr)
        return std::nullopt;
    StatementUse select(*_select);
    auto id = IdOf(key);
    select->BindBlob(1, id);
    if (!select->Step()) {
        if (!select->Done())
            Log::ErrorFormat("Could not read obscured entry \"{0}\": {1}", key, select->Error());
        return std::nullopt;
    }
    auto sealed = select->ColumnBlob(0);
    // The nonce and tag take 24 + 16 = 40 bytes, so a 46-byte row leaves 6: the kind and five
    // bytes of value. A shorter row gives an empty buffer instead of wrapping around.
    std::vector<std::uint8_t> plain(sealed.size() >= NonceSize + TagSize ? sealed.size() - NonceSize - TagSize
                                                                         : 0);
    auto associated = AssociatedData(key);
    unsigned long long plainSize = 0;
    // A row of exactly 40 bytes has no room for the kind byte, hence the strict comparison. It
    // also keeps the decryption from running on a row too short to hold a nonce and tag.
    bool opened = sealed.size() > NonceSize + TagSize &&
                  crypto_aead_xchacha20poly1305_ietf_decrypt(
                      plain.data(), &plainSize, nullptr, sealed.data() + NonceSize, sealed.size() - NonceSize,
                      associated.data(), associated.size(), sealed.data(), _keys->seal.data()) == 0;
    if (opened && plainSize >= 1 &&
        (plain[0] == static_cast<std::uint8_t>(Kind::Bytes) ||
         plain[0] == static_cast<std::uint8_t>(Kind::String))) {
        Entry entry{static_cast<Kind>(plain[0]),
                    std::vector<std::uint8_t>(plain.begin() + 1, plain.begin() + plainSize)};
        // Freeing a vector does not clear its memory, so the opened text is wiped here and on the
        // failure path.
        sodium_memzero(plain.data(), plain.size());
        return entry;
    }
    sodium_memzero(plain.data(), plain.size());
    Log::ErrorFormat(
        "Obscured entry \"{0}\" fails to open (edited, damaged or from another install); reading it as "
        "absent",
        key);
    return std::nullopt;
}

// Failures are only logged; the caller gets no sign that the value was not stored.
void SodiumObscuredStore::Seal(std::string_view key, Kind kind, std::span<const std::uint8_t> value) {
    if (!_ready || _database == nullptr) {
        Log::ErrorFormat("Could not write obscured entry \"{0}\": the store is unavailable", key);
        return;
    }
    std::vector<std::uint8_t> plain;
    // Reserving the full size keeps the vector from growing, which would leave an unwiped copy of
    // the value in freed memory.
    plain.reserve(value.size() + 1);
    plain.push_back(static_cast<std::uint8_t>(kind));
    plain.insert(plain.end(), value.begin(), value.end());

    // The row is nonce, encrypted text, tag. The string "hello" becomes 6 bytes with its kind, and
    // 24 + 6 + 16 = 46 sealed.
    std::vector<std::uint8_t> sealed(NonceSize + plain.size() + TagSize);
    // Reusing a nonce under the same key would expose the texts sealed with it. At 24 random bytes
    // a repeat is not a practical concern.
    randombytes_buf(sealed.data(), NonceSize);
    auto associated = AssociatedData(key);
    unsigned long long cipherSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + NonceSize, &cipherSize, plain.data(),
                                               plain.size(), associated.data(), associated.size(), nullptr,
                                               sealed.data(), _keys->seal.data());
    sodium_memzero(plain.data(), plain.size());

    StatementUse upsert(*_upsert);
    auto id = IdOf(key);
    upsert->BindBlob(1, id);
    // The row is keyed by name alone, so writing a string over bytes, or the reverse, replaces the
    // old value.
    upsert->BindBlob(2, sealed);
    if (!upsert->Run())
        Log::ErrorFormat("Could not write obscured entry \"{0}\": {1}", key, upsert->Error());
}

// Opens the whole entry instead of just looking for a row, so a damaged one counts as absent and
// is logged.
bool SodiumObscuredStore::HasKey(std::string_view key) const {
    return Open(key).has_value();
}

// Works from the id without opening the value, so an entry that fails to open can still be
// removed.
void SodiumObscuredStore::Delete(std::string_view key) {
    if (!_ready || _database == nullptr)
        return;
    StatementUse remove(*_delete);
    auto id = IdOf(key);
    remove->BindBlob(1, id);
    if (!remove->Run())
        Log::ErrorFormat("Could not delete obscured entry \"{0}\": {1}", key, remove->Error());
}

// An empty result may mean no entry, a string entry or stored empty bytes.
std::vector<std::uint8_t> SodiumObscuredStore::GetBytes(std::string_view key) const {
    auto entry = Open(key);
    if (!entry || entry->kind != Kind::Bytes)
        return {};
    return std::move(entry->value);
}

void SodiumObscuredStore::SetBytes(std::string_view key, std::span<const std::uint8_t> value) {
    Seal(key, Kind::Bytes, value);
}

// The default stands in for a missing or bytes entry; a stored empty string comes back empty.
std::string SodiumObscuredStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto entry = Open(key);
    if (!entry || entry->kind != Kind::String)
        return std::string(defaultValue);
    return std::string(entry->value.begin(), entry->value.end());
}

void SodiumObscuredStore::SetString(std::string_view key, std::string_view value) {
    Seal(key, Kind::String, AsBytes(value));
}

}  // namespace Engine
