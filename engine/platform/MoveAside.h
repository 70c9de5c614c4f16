#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

namespace Engine {

// Moves a damaged file out of the way as <name>.<tag>-<n>, with the first free n from 1, so it
// stays on disk for inspection or recovery instead of being deleted or overwritten. Gives the new
// path, or why it could not be moved.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag);

}  // namespace Engine
