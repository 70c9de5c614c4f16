#pragma once

#include "game/Catalogue/LevelPools.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Level/ColorPropagationConfig.h"
#include "game/Level/PhysicConfig.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One platform of the catalogue, with where it is served.
struct CataloguePlatform {
    std::string name;  // catalogue name: its path under levels/ without ".json"
    PlatformPtr platform;
    int pool = -1;  // first pool listing it; -1 the first level only
    bool bonus = false;
};

// The content a tool works on, loaded from one content folder.
struct ToolContent {
    std::filesystem::path root;
    PhysicConfig physicConfig;
    ColorPropagationConfig colorConfig;
    TemplateSet templates;
    std::shared_ptr<LevelPools> catalogue;
    std::vector<CataloguePlatform> platforms;  // catalogue order: first level, pools, bonus; each once
    int defaultBalls = 6;                      // ball budget of a platform (remote configuration default)

    // Loads everything or returns why not (the first problem).
    static std::optional<ToolContent> Load(const std::filesystem::path& root, std::string& error);
    const CataloguePlatform* Find(const std::string& name) const;
};
