#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

// Authored files are small; anything bigger is refused rather than read into memory.
inline constexpr std::size_t MaxTextFileSize = 16u * 1024u * 1024u;  // bytes

// The whole content of a regular file, or why it cannot be read ("<path>: cannot be opened", ...).
Result<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxSize = MaxTextFileSize);

}  // namespace Engine
