#pragma once

#include "engine/core/Result.h"
#include "framework/Common/Config/ApplicationConfig.h"
#include "framework/Theme/ThemeDefinition.h"
#include "game/Catalogue/LevelPools.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Level/ColorPropagationConfig.h"
#include "game/Level/PhysicConfig.h"
#include "game/RemoteConfig/RemoteConfig.h"
#include "game/Scene/ViewLayout.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
}
namespace Engine::UI {
class SpriteAtlas;
}

// One platform of the catalogue, with where it is served.
struct CataloguePlatform {
    std::string name;  // catalogue name: its path under levels/ without ".json"
    PlatformPtr platform;
    int pool = -1;  // first pool listing it; -1 the first level only
    bool bonus = false;
};

// Everything the game reads from a content folder, loaded and checked through the loaders the
// game uses, so that a folder that loads here is one the game starts on. The first refused asset
// stops the load; its error names the file and the member and has been logged once.
struct ContentBundle {
    // Where each asset lives, relative to the content folder.
    static constexpr const char* PhysicsPath = "physics/physic-config.json";
    static constexpr const char* ColorPropagationPath = "physics/color-propagation.json";
    static constexpr const char* LevelsPath = "levels";
    static constexpr const char* CataloguePath = "levels/catalogue.json";
    static constexpr const char* TemplatesPath = "templates";
    static constexpr const char* LocalizationPath = "localization";
    static constexpr const char* ThemesPath = "themes";
    static constexpr const char* BonusThemesPath = "themes/bonus";
    static constexpr const char* PanelsAtlasPath = "ui/panels.json";
    static constexpr const char* IconsAtlasPath = "ui/icons.json";

    std::filesystem::path root;
    Common::ApplicationConfig applicationConfig;
    RemoteConfig defaultRemoteConfig;  // the authored defaults of the remote configuration
    PhysicConfig physicConfig;
    ColorPropagationConfig colorConfig;
    TemplateSet templates;
    std::shared_ptr<LevelPools> catalogue;
    std::vector<CataloguePlatform> platforms;  // catalogue order: first level, pools, bonus; each once
    ViewLayout layout;
    std::shared_ptr<const Engine::UI::SpriteAtlas> panels;
    std::shared_ptr<const Engine::UI::SpriteAtlas> icons;
    std::vector<std::shared_ptr<const Engine::AnimationClip>> clips;  // the layout's animations
    Theme::ThemeList themes;
    Theme::ThemeList bonusThemes;

    static Engine::Result<ContentBundle> Load(const std::filesystem::path& root);

    // The catalogue entry of that catalogue or platform name; null when none.
    const CataloguePlatform* Find(const std::string& name) const;
    // The ball budget of a platform: the default remote configuration's.
    int DefaultBalls() const;
    std::filesystem::path Path(const char* relative) const { return root / relative; }
};
