#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The engine's persisted preferences: a flat store of string-keyed integer and string entries
// that survives restarts.
//
// One value per key: setting an integer replaces a string under the same key and the other way
// round. Reading a key as the other kind gives the caller's default, as for an absent key, and
// HasKey is true for either kind.
//
// Keys are any text (quotes, semicolons, non-ASCII, even empty): they are data, never SQL.
// Failures are logged and never thrown: a failed read gives the default, a failed write leaves
// the old value.
class IPreferencesStore {
public:
    virtual ~IPreferencesStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Makes every earlier write durable. The stores here already commit each write durably when
    // it returns, so callers that flush after writing pay nothing for it.
    virtual void Flush() = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace Engine
