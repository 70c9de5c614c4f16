#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Moves a damaged file out of the way as <name>.<tag>-<n>, with the first free n from 1, so it
// stays on disk for inspection or recovery instead of being deleted or overwritten. Returns the
// new path, or nullopt with the reason in `error`.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag,
                                               std::string& error);

}  // namespace Engine
