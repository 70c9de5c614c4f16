#pragma once

#include "engine/platform/IPreferencesStore.h"

#include <map>
#include <variant>

namespace Engine {

// Preferences kept in memory, with the same rules as the persistent store (one value per key,
// the other kind reads as the default), for tests of the layers above. Counts its flushes so a
// test can check that a feature flushes after writing.
class MemoryPreferencesStore final : public IPreferencesStore {
public:
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void Flush() override { ++_flushCount; }
    void DeleteAll() override { _entries.clear(); }

    int FlushCount() const { return _flushCount; }

private:
    std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> _entries;
    int _flushCount = 0;
};

}  // namespace Engine
