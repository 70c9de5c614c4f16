/*
 * Keeps each key's value in one map whose variant holds either bytes or a string, so a write of
 * one kind replaces a value of the other, and a read that asks for the wrong kind finds nothing.
 */
#include "engine/platform/MemoryObscuredStore.h"

namespace Engine {

bool MemoryObscuredStore::HasKey(std::string_view key) const {
    return _entries.find(key) != _entries.end();
}

void MemoryObscuredStore::Delete(std::string_view key) {
    // The map's transparent comparator lets find take the view without building a std::string.
    if (auto it = _entries.find(key); it != _entries.end())
        _entries.erase(it);
}

std::vector<std::uint8_t> MemoryObscuredStore::GetBytes(std::string_view key) const {
    auto it = _entries.find(key);
    if (it == _entries.end())
        return {};
    // get_if gives null for a string entry, so it reads as empty, like a missing key.
    auto* value = std::get_if<std::vector<std::uint8_t>>(&it->second);
    return value != nullptr ? *value : std::vector<std::uint8_t>();
}

void MemoryObscuredStore::SetBytes(std::string_view key, std::span<const std::uint8_t> value) {
    _entries.insert_or_assign(std::string(key), std::vector<std::uint8_t>(value.begin(), value.end()));
}

std::string MemoryObscuredStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end())
        return std::string(defaultValue);
    auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

void MemoryObscuredStore::SetString(std::string_view key, std::string_view value) {
    _entries.insert_or_assign(std::string(key), std::string(value));
}

}  // namespace Engine
