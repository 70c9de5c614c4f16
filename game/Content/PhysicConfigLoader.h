#pragma once

#include "engine/core/Result.h"
#include "game/Level/PhysicConfig.h"

#include <filesystem>
#include <string_view>

// Reads the physics tuning from its JSON asset (format: docs/content-format.md). A bad asset is
// refused with an error naming the file and the member.
class PhysicConfigLoader {
public:
    static Engine::Result<PhysicConfig> FromText(std::string_view text, std::string_view source);
    static Engine::Result<PhysicConfig> FromFile(const std::filesystem::path& file);
};
