#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The obscured preferences store: byte-array and string entries by key, kept on disk in a form
// that can be neither read nor silently edited.
//
// One value per key, as in the plain preferences: setting a string replaces a byte array under
// the same key and the other way round, and reading a key as the other kind reads it as absent.
// An entry that fails to open (edited, damaged, copied from another install) also reads as
// absent, with an error logged; it stays in the store until it is written again or deleted.
class IObscuredStore {
public:
    virtual ~IObscuredStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void Delete(std::string_view key) = 0;
    // An absent entry reads as an empty array.
    virtual std::vector<std::uint8_t> GetBytes(std::string_view key) const = 0;
    virtual void SetBytes(std::string_view key, std::span<const std::uint8_t> value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Makes every earlier write durable (the sealed store already commits each write durably).
    virtual void Flush() = 0;
};

}  // namespace Engine
