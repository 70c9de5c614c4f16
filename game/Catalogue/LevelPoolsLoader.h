#pragma once

#include "engine/core/Result.h"
#include "game/Catalogue/LevelPools.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Reads the level catalogue from its JSON asset (format: docs/content-format.md, "Level
// catalogue"). Platforms are named by their asset name and resolved once each, so that a platform
// listed in several places is one object. A bad catalogue, or a platform that cannot be loaded,
// refuses the whole catalogue with an error naming the file and the member.
class LevelPoolsLoader {
public:
    // Loads the platform of that name, or says why it cannot.
    using PlatformSource = std::function<Engine::Result<PlatformPtr>(const std::string& name)>;

    static Engine::Result<std::shared_ptr<LevelPools>> FromText(std::string_view text,
                                                                std::string_view source,
                                                                const PlatformSource& platforms);
    // Platform "a/b" is the file <platformsDirectory>/a/b.json.
    static Engine::Result<std::shared_ptr<LevelPools>> FromFile(
        const std::filesystem::path& catalogue, const std::filesystem::path& platformsDirectory);

    // Letters, digits, '_' and '-' in segments separated by '/': a name can never leave the
    // platforms folder.
    static bool IsValidPlatformName(std::string_view name);
};
