#pragma once

#include "engine/core/Result.h"
#include "game/Level/LevelDefinition.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// Reads one platform from its JSON asset (format: docs/content-format.md). A bad asset is refused
// with an error naming the file and the member. Beyond the shape of every
// member, the floor outline must be one the runtime can mesh, both as the floor and as the hole
// of the ground around it.
class LevelDefinitionLoader {
public:
    // Most segments one object's wall runs may have together: bounds the mesh a platform builds.
    static constexpr std::int32_t MaxWallSegments = 4096;
    // Most placed entries one platform may hold, objects and parts together: bounds its spawn.
    // The largest authored platform holds under 30.
    static constexpr std::size_t MaxPlacedObjects = 1024;

    static Engine::Result<LevelDefinition> FromText(std::string_view text, std::string_view source);
    static Engine::Result<LevelDefinition> FromFile(const std::filesystem::path& file);
};
