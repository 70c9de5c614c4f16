#pragma once

#include "engine/platform/IObscuredStore.h"

#include <map>
#include <variant>

namespace Engine {

// The obscured store in memory, with the same rules as the sealed one (one value per key, the
// other kind reads as absent), for tests of the layers above. Counts its flushes.
class MemoryObscuredStore final : public IObscuredStore {
public:
    bool HasKey(std::string_view key) const override;
    void Delete(std::string_view key) override;
    std::vector<std::uint8_t> GetBytes(std::string_view key) const override;
    void SetBytes(std::string_view key, std::span<const std::uint8_t> value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void Flush() override { ++_flushCount; }

    int FlushCount() const { return _flushCount; }

private:
    std::map<std::string, std::variant<std::vector<std::uint8_t>, std::string>, std::less<>> _entries;
    int _flushCount = 0;
};

}  // namespace Engine
