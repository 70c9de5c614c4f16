#pragma once

#include "engine/core/Result.h"
#include "framework/Theme/ThemeDefinition.h"

#include <filesystem>
#include <string_view>

namespace Theme {

// Reads theme palettes from their JSON assets (format: docs/content-format.md, "Themes"). A bad
// asset is refused with an error naming the file and the member, which is also logged.
class ThemeDefinitionLoader {
public:
    static Engine::Result<ThemePtr> FromText(std::string_view text, std::string_view source);
    static Engine::Result<ThemePtr> FromFile(const std::filesystem::path& file);
    // Every *.json of the folder in name order; a bad one refuses them all.
    static Engine::Result<ThemeList> FromDirectory(const std::filesystem::path& directory);
};

}  // namespace Theme
