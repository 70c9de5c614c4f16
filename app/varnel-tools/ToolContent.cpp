/*
 * Loads one content folder into the structure that the simulate and replay commands work on. Load
 * reads the physics, the colours and the templates, then the catalogue with its platforms, and
 * stops at the first failure with its reason in error. While the catalogue loads, a callback notes
 * each platform's file name under its address; the flat platform list is built from those notes
 * afterwards. Find searches that list.
 */
#include "ToolContent.h"

#include "engine/assets/TextFile.h"
#include "game/Catalogue/LevelPoolsLoader.h"
#include "game/Content/ColorPropagationConfigLoader.h"
#include "game/Content/LevelDefinitionLoader.h"
#include "game/Content/PhysicConfigLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// gameConfig.nbBallsPerDifficulty of the authored remote configuration, when it is there.
int DefaultBalls(const std::filesystem::path& root) {
    auto text = Engine::ReadTextFile(root / "config" / "default-remote-config.json");
    if (!text)
        return 6;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // falls back to 6 like the other misfits below.
    const auto doc = nlohmann::json::parse(text.Value(), nullptr, false);
    if (!doc.is_object())
        return 6;
    const auto game = doc.find("gameConfig");
    if (game == doc.end() || !game->is_object())
        return 6;
    const auto balls = game->find("nbBallsPerDifficulty");
    if (balls == game->end() || !balls->is_number_integer())
        return 6;
    // Keeps the budget between 1 and 100: 0 becomes 1 and 250 becomes 100.
    return std::clamp(balls->get<int>(), 1, 100);
}

}  // namespace

std::optional<ToolContent> ToolContent::Load(const std::filesystem::path& root, std::string& error) {
    ToolContent content;
    content.root = root;
    auto physics = PhysicConfigLoader::FromFile(root / "physics" / "physic-config.json");
    if (!physics) {
        error = physics.Error();
        return std::nullopt;
    }
    content.physicConfig = physics.Value();
    auto colors = ColorPropagationConfigLoader::FromFile(root / "physics" / "color-propagation.json");
    if (!colors) {
        error = colors.Error();
        return std::nullopt;
    }
    content.colorConfig = colors.Value();
    auto templates = TemplateLibrary::FromDirectory(root / "templates");
    if (!templates) {
        error = templates.Error();
        return std::nullopt;
    }
    content.templates = std::move(templates).Value();

    const std::filesystem::path levels = root / "levels";
    // The names are kept by address because the catalogue is read back below as pointers, without
    // the file names. It has to outlive both lambdas that capture it.
    std::map<const LevelDefinition*, std::string> names;
    auto source = [&](const std::string& name) -> Engine::Result<PlatformPtr> {
        auto level = LevelDefinitionLoader::FromFile(levels / (name + ".json"));
        if (!level)
            return Engine::Result<PlatformPtr>::Failure(level.Error());
        auto platform = std::make_shared<LevelDefinition>(std::move(level).Value());
        names[platform.get()] = name;
        return Engine::Result<PlatformPtr>::Success(platform);
    };
    const std::filesystem::path cataloguePath = levels / "catalogue.json";
    auto text = Engine::ReadTextFile(cataloguePath);
    if (!text) {
        error = text.Error();
        return std::nullopt;
    }
    auto catalogue = LevelPoolsLoader::FromText(text.Value(), cataloguePath.generic_string(), source);
    if (!catalogue) {
        error = catalogue.Error();
        return std::nullopt;
    }
    content.catalogue = catalogue.Value();

    auto add = [&](const PlatformPtr& platform, int pool, bool bonus) {
        if (platform == nullptr)
            return;
        // The pointer decides what is a duplicate, and the first listing wins. A platform in the
        // first level and in pool 2 therefore keeps pool -1, and one in a pool and in the bonus
        // list keeps bonus false. The order of the three loops below is part of this rule.
        for (const CataloguePlatform& known : content.platforms)
            if (known.platform == platform)
                return;
        content.platforms.push_back({names[platform.get()], platform, pool, bonus});
    };
    for (const PlatformPtr& platform : content.catalogue->FirstDifficulty())
        add(platform, -1, false);
    for (std::size_t i = 0; i < content.catalogue->Pools().size(); ++i)
        for (const PlatformPtr& platform : content.catalogue->Pools()[i].Levels())
            add(platform, static_cast<int>(i), false);
    for (const PlatformPtr& platform : content.catalogue->Bonus())
        add(platform, -1, true);
    content.defaultBalls = DefaultBalls(root);
    return content;
}

const CataloguePlatform* ToolContent::Find(const std::string& name) const {
    // Accepts the catalogue name or the platform's own name, and the first entry in catalogue
    // order wins. The pointer leads into the platforms vector, so it holds only while this content
    // lives and the vector is unchanged.
    for (const CataloguePlatform& entry : platforms)
        if (entry.name == name || entry.platform->name == name)
            return &entry;
    return nullptr;
}
