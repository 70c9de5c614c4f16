#include "Validator.h"

#include "engine/assets/TextFile.h"
#include "game/Catalogue/LevelPoolsLoader.h"
#include "game/Content/ColorPropagationConfigLoader.h"
#include "game/Content/LevelDefinitionLoader.h"
#include "game/Content/PhysicConfigLoader.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Level/LevelDefinition.h"
#include "game/Runtime/GameScene.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

bool InsideOutline(const std::vector<glm::vec3>& outline, float x, float z) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const glm::vec3& a = outline[i];
        const glm::vec3& b = outline[j];
        if ((a.z > z) != (b.z > z) && x < (b.x - a.x) * (z - a.z) / (b.z - a.z) + a.x)
            inside = !inside;
    }
    return inside;
}

struct Checker {
    const TemplateSet* templates = nullptr;
    std::vector<std::string>& problems;

    void Add(const std::string& file, const std::string& member, const std::string& what) {
        problems.push_back(fmt::format("{0}: {1}: {2}", file, member, what));
    }

    // Pieces and objects of one platform. `bonus` is unknown (-1) until the catalogue says.
    void CheckPlatform(const std::string& file, const LevelDefinition& level, bool bonus) {
        const glm::vec3 half = level.physicAreaSize * 0.5f;
        int levelObjects = 0;
        int collectibles = 0;
        auto check = [&](const std::vector<ObjectReference>& list, const char* listName, bool objects) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const ObjectReference& entry = list[i];
                const std::string member = fmt::format("{0}[{1}]", listName, i);
                if (!entry.HasTemplate()) {
                    Add(file, member + ".template", "no template: the entry is skipped");
                    continue;
                }
                const TemplateDefinition* t = templates->Find(entry.templateName);
                if (t == nullptr) {
                    Add(file, member + ".template",
                        fmt::format("unknown template \"{0}\"", entry.templateName));
                    continue;
                }
                if (objects && !t->IsLevelObject())
                    Add(file, member + ".template",
                        fmt::format("\"{0}\" is not a level object (belongs in parts)", t->name));
                if (!objects && t->IsLevelObject())
                    Add(file, member + ".template",
                        fmt::format("\"{0}\" is a level object (belongs in objects)", t->name));
                if (t->IsLevelObject())
                    ++levelObjects;
                if (t->layer == GameScene::ItemTriggerLayer)
                    ++collectibles;
                if (t->wallMesh && entry.meshData.empty())
                    Add(file, member + ".meshData", "a wall piece without wall runs has no shape");
                if (t->movingPart && entry.movingDatas.empty())
                    Add(file, member + ".movingDatas", "a mover without a motion program stands still");
                // Wall pieces may sit their origin anywhere: their runs give the shape.
                if (t->wallMesh)
                    continue;
                const glm::vec3& p = entry.position;
                if (std::abs(p.x) > half.x || std::abs(p.z) > half.z || p.y < 0.0f ||
                    p.y > level.physicAreaSize.y)
                    Add(file, member + ".position", "outside the play area");
                else if (!InsideOutline(level.levelPath, p.x, p.z))
                    Add(file, member + ".position", "not above the floor");
                if (p.y < -1e-3f)
                    Add(file, member + ".position", "below the floor");
            }
        };
        check(level.objects, "objects", true);
        check(level.parts, "parts", false);
        if (!InsideOutline(level.levelPath, level.spawnPosition.x, level.spawnPosition.z))
            Add(file, "spawnPosition", "the ball would start off the floor");
        const glm::vec3& s = level.spawnPosition;
        if (std::abs(s.x) > half.x || std::abs(s.z) > half.z)
            Add(file, "spawnPosition", "outside the play area");
        if (bonus) {
            if (collectibles == 0)
                Add(file, "parts", "a bonus platform needs collectibles");
            if (!level.objects.empty())
                Add(file, "objects", "a bonus platform has no level objects");
        } else if (levelObjects == 0) {
            Add(file, "objects", "a regular platform needs level objects");
        }
    }
};

// Catalogue names from the JSON, so every entry is checked even when the loader refuses one.
void CatalogueNames(const nlohmann::json& doc, std::vector<std::pair<std::string, std::string>>& out) {
    auto entries = [&](const nlohmann::json& list, const std::string& path) {
        if (!list.is_array())
            return;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& e = list[i];
            const std::string at = fmt::format("{0}[{1}]", path, i);
            if (e.is_string())
                out.emplace_back(e.get<std::string>(), at);
            else if (e.is_object() && e.contains("platform") && e["platform"].is_string())
                out.emplace_back(e["platform"].get<std::string>(), at);
        }
    };
    if (doc.contains("firstLevel"))
        entries(doc["firstLevel"], "firstLevel");
    if (doc.contains("pools") && doc["pools"].is_array())
        for (std::size_t i = 0; i < doc["pools"].size(); ++i)
            if (doc["pools"][i].is_object() && doc["pools"][i].contains("levels"))
                entries(doc["pools"][i]["levels"], fmt::format("pools[{0}].levels", i));
    if (doc.contains("bonus"))
        entries(doc["bonus"], "bonus");
}

}  // namespace

std::vector<std::string> Validator::Validate(const fs::path& root) {
    std::vector<std::string> problems;
    auto physics = PhysicConfigLoader::FromFile(root / "physics" / "physic-config.json");
    if (!physics)
        problems.push_back(physics.Error());
    auto colors = ColorPropagationConfigLoader::FromFile(root / "physics" / "color-propagation.json");
    if (!colors)
        problems.push_back(colors.Error());
    auto templates = TemplateLibrary::FromDirectory(root / "templates");
    if (!templates) {
        problems.push_back(templates.Error());
        return problems;  // nothing below can be checked without the templates
    }
    if (templates.Value().templates.empty())
        problems.push_back(fmt::format("{0}: no templates", (root / "templates").generic_string()));

    const fs::path levels = root / "levels";
    const fs::path cataloguePath = levels / "catalogue.json";
    auto catalogueText = Engine::ReadTextFile(cataloguePath);
    if (!catalogueText) {
        problems.push_back(catalogueText.Error());
        return problems;
    }
    const auto doc = nlohmann::json::parse(catalogueText.Value(), nullptr, false);
    std::vector<std::pair<std::string, std::string>> entries;
    CatalogueNames(doc, entries);
    std::set<std::string> bonusNames;
    if (doc.is_object() && doc.contains("bonus") && doc["bonus"].is_array()) {
        for (const auto& e : doc["bonus"]) {
            if (e.is_string())
                bonusNames.insert(e.get<std::string>());
            else if (e.is_object() && e.contains("platform") && e["platform"].is_string())
                bonusNames.insert(e["platform"].get<std::string>());
        }
    }

    Checker checker{&templates.Value(), problems};
    std::set<std::string> seen;
    for (const auto& [name, member] : entries) {
        if (!seen.insert(name).second)
            continue;
        if (!LevelPoolsLoader::IsValidPlatformName(name)) {
            checker.Add(cataloguePath.generic_string(), member,
                        fmt::format("bad platform name \"{0}\"", name));
            continue;
        }
        const fs::path file = levels / (name + ".json");
        auto level = LevelDefinitionLoader::FromFile(file);
        if (!level) {
            problems.push_back(level.Error());
            continue;
        }
        checker.CheckPlatform(file.generic_string(), level.Value(), bonusNames.count(name) > 0);
    }

    // The catalogue as the game reads it: group rule, entry forms, bounds.
    auto catalogue = LevelPoolsLoader::FromFile(cataloguePath, levels);
    if (!catalogue) {
        problems.push_back(catalogue.Error());
        return problems;
    }
    const LevelPools& pools = *catalogue.Value();
    const std::string file = cataloguePath.generic_string();
    if (pools.FirstDifficulty().empty())
        checker.Add(file, "firstLevel", "the first level has no platforms");
    if (pools.Pools().empty())
        checker.Add(file, "pools", "no pools: only the first level could be played");
    int coveredUpTo = 0;  // every level from 1 to here has a pool
    bool endless = false;
    std::vector<std::pair<float, float>> bounds;
    for (std::size_t i = 0; i < pools.Pools().size(); ++i) {
        const LevelPools::Pool& pool = pools.Pools()[i];
        const glm::vec2 b = pool.LevelBounds();
        const std::string member = fmt::format("pools[{0}]", i);
        if (pool.Levels().empty())
            checker.Add(file, member + ".levels", "empty pool");
        if (b.x < 1.0f)
            checker.Add(file, member + ".levelBounds", "level 0 is the first level's: start at 1 or later");
        if (b.y >= 0.0f && b.y < b.x)
            checker.Add(file, member + ".levelBounds", "serves no level (last before first)");
        bounds.emplace_back(b.x, b.y);
    }
    std::sort(bounds.begin(), bounds.end());
    for (const auto& [first, last] : bounds) {
        if (endless)
            break;
        if (first > static_cast<float>(coveredUpTo + 1))
            break;
        if (last < 0.0f)
            endless = true;
        else
            coveredUpTo = std::max(coveredUpTo, static_cast<int>(last));
    }
    if (!pools.Pools().empty() && !endless)
        checker.Add(file, "pools",
                    fmt::format("no pool serves level {0}: the catalogue needs a pool without an end",
                                coveredUpTo + 1));
    return problems;
}
