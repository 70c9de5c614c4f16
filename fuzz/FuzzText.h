// What every text fuzz target shares: quiet logging and the input as text.
#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace Fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Refusals are logged as errors; thousands of them a second would only slow the run.
inline void QuietLog() {
    Engine::Log::SetConsoleEnabled(false);
}

inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace Fuzz
