#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>

// A designer's starting point for a new platform of a family: a small platform that loads and
// validates as it is, written as content/levels/FAMILY/FAMILY-N.json (the first free N), and
// served by the catalogue's last pool so that the game and the simulations meet it at once.
struct NewPlatformResult {
    std::string name;            // its catalogue name, "FAMILY/FAMILY-N"
    std::filesystem::path file;  // the platform file written
    std::string servedBy;        // where the catalogue serves it ("pools[3]" or "firstLevel")
    std::string guide;           // the starting platform's members, explained, for the terminal
};

class NewPlatform {
public:
    // Nothing is left changed when it fails: the platform file is removed and the catalogue
    // restored if the written content does not load.
    static Engine::Result<NewPlatformResult> Create(const std::filesystem::path& contentRoot,
                                                    const std::string& family);
    // The catalogue's JSON written back in its authored layout: one member a line, each pool's
    // platforms one a line.
    static std::string CatalogueText(const std::string& json);
};
