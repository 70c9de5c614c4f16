/*
 * Answers reads and writes from one map of variants, each holding an integer or a string. Setters
 * overwrite whatever the key held, whatever its kind, and getters fall back to the caller's
 * default on a missing key or the other kind.
 */
#include "engine/platform/MemoryPreferencesStore.h"

namespace Engine {

// True for either kind, so a key can be present while GetInt still gives its default.
bool MemoryPreferencesStore::HasKey(std::string_view key) const {
    return _entries.find(key) != _entries.end();
}

void MemoryPreferencesStore::DeleteKey(std::string_view key) {
    if (auto it = _entries.find(key); it != _entries.end())
        _entries.erase(it);
}

std::int32_t MemoryPreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end())
        return defaultValue;
    auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void MemoryPreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    _entries.insert_or_assign(std::string(key), value);
}

std::string MemoryPreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end())
        return std::string(defaultValue);
    auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

void MemoryPreferencesStore::SetString(std::string_view key, std::string_view value) {
    _entries.insert_or_assign(std::string(key), std::string(value));
}

}  // namespace Engine
