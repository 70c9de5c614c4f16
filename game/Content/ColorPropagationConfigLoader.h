#pragma once

#include "engine/core/Result.h"
#include "game/Level/ColorPropagationConfig.h"

#include <filesystem>
#include <string_view>

// Reads the colour feedback tuning from its JSON asset (format: docs/content-format.md). A bad
// asset is refused with an error naming the file and the member.
class ColorPropagationConfigLoader {
public:
    static Engine::Result<ColorPropagationConfig> FromText(std::string_view text, std::string_view source);
    static Engine::Result<ColorPropagationConfig> FromFile(const std::filesystem::path& file);
};
