/*
 * Checks a content folder and returns its problems as lines of text. Check first loads the whole
 * bundle, then reads the configurations, templates, catalogue and platform files again one by one,
 * and last looks for gaps in the levels the pools serve. The templates must load before a platform
 * can be checked, because Checker looks up each placed entry in them. Names gathered from the
 * catalogue's JSON are checked first and remembered, so that the walk over the levels folder takes
 * up just the files not yet seen. Validate runs Check and drops the repeats.
 */
#include "Validator.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TextFile.h"
#include "game/Catalogue/LevelPoolsLoader.h"
#include "game/Content/ColorPropagationConfigLoader.h"
#include "game/Content/LevelDefinitionLoader.h"
#include "game/Content/PhysicConfigLoader.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Level/LevelDefinition.h"
#include "game/Runtime/GameScene.h"
#include "game/Scene/ContentBundle.h"
#include "game/Walls/WallMeshData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace {

namespace fs = std::filesystem;

// Counts the outline's edges crossed by a ray from the point towards larger x; an odd count means
// inside. In a square from 0 to 4, the point (1, 2) crosses just the edge at x = 4 and is inside,
// while (5, 2) crosses none.
bool InsideOutline(const std::vector<glm::vec3>& outline, float x, float z) {
    bool inside = false;
    // j trails i by one and starts at the last point, which closes the outline. For an empty
    // outline size() - 1 wraps around, but the loop body never runs and the answer is false.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const glm::vec3& a = outline[i];
        const glm::vec3& b = outline[j];
        // An edge counts when exactly one of its ends lies above z. That skips edges of constant
        // z, which would divide by zero, and keeps a corner shared by two edges from being counted
        // twice as the ray passes through it.
        if ((a.z > z) != (b.z > z) && x < (b.x - a.x) * (z - a.z) / (b.z - a.z) + a.x)
            inside = !inside;
    }
    return inside;
}

// One chord of a generated wall, as the runtime builds it, in the platform's space.
struct WallChord {
    glm::vec2 a{0.0f};  // (x, z) of the centre line's ends
    glm::vec2 b{0.0f};
    float halfThickness = 0.0f;
    // Height range of the upright wall over this chord, from its lower end's y to that plus the
    // scaled wall height.
    float bottom = 0.0f;
    float top = 0.0f;
};

// Scale first, then rotation, then translation; another order would put the point elsewhere. With
// scale 2, no rotation and position x = 3, the local x = 1 lands at 5.
glm::vec3 PlacePoint(const ObjectReference& entry, const glm::vec3& local) {
    return entry.position + entry.rotation * (entry.scale * local);
}

// Follows each wall run as an arc around the vertical axis through the piece's origin and appends
// one straight chord per segment, with both ends taken through PlacePoint.
void AddWallChords(const ObjectReference& entry, std::vector<WallChord>& out) {
    // The larger of the two horizontal scales widens the wall all along its length. The absolute
    // value keeps the thickness positive for an entry mirrored by a negative scale.
    const float horizontalScale = std::max(std::abs(entry.scale.x), std::abs(entry.scale.z));
    for (const WallMeshData& run : entry.meshData) {
        // A run without segments has no chords, and the division below needs a count above zero.
        if (run.segments <= 0)
            continue;
        // The rotation for one segment: a run of 90 degrees in 3 segments turns 30 degrees at a
        // time and gives three chords.
        const glm::quat step =
            glm::angleAxis(glm::radians(run.angle / static_cast<float>(run.segments)), glm::vec3(0, 1, 0));
        glm::vec3 centre = run.position;
        for (int i = 0; i < run.segments; ++i) {
            // The turn is made in the piece's own space, before placement, so that an uneven scale
            // or a tilt of the entry acts on the finished arc.
            const glm::vec3 next = step * centre;
            const glm::vec3 a = PlacePoint(entry, centre);
            const glm::vec3 b = PlacePoint(entry, next);
            // The ends differ in height only when the entry is tilted; the lower one is then the
            // base.
            const float bottom = std::min(a.y, b.y);
            out.push_back({{a.x, a.z},
                           {b.x, b.z},
                           run.thickness * 0.5f * horizontalScale,
                           bottom,
                           bottom + run.height * std::abs(entry.scale.y)});
            // The next chord starts where this one ended, so the run has no gaps.
            centre = next;
        }
    }
}

// The solid body of a placed piece, reduced to an upright cylinder inside it: a circle in the
// floor's plane and a height range. Overlaps found with it are real, never a corner grazing.
struct Footprint {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
};

// Gives nothing for triggers, for templates without a collider shape and for mesh colliders; the
// caller then leaves the piece out of the overlap test.
std::optional<Footprint> FootprintOf(const TemplateDefinition& t, const ObjectReference& entry) {
    using Shape = TemplateDefinition::Shape;
    const TemplateDefinition::Collider& c = t.collider;
    if (c.trigger || c.shape == Shape::None || c.shape == Shape::Mesh)
        return std::nullopt;
    // A negative scale mirrors the piece; without the absolute value its radius and height would
    // come out negative.
    const glm::vec3 scale = glm::abs(entry.scale);
    // The entry's rotation moves the collider's centre only; the radius and height below come from
    // size and scale.
    const glm::vec3 centre = PlacePoint(entry, c.center);
    float radius = 0.0f;
    float halfHeight = 0.0f;
    switch (c.shape) {
        case Shape::Box:
            // Half the shorter side is the circle inscribed in the box, which stays within it
            // however the box is turned about the vertical. A 2 x 1 x 4 box gives radius 1 and
            // half height 0.5.
            radius = 0.5f * std::min(c.size.x * scale.x, c.size.z * scale.z);
            halfHeight = 0.5f * c.size.y * scale.y;
            break;
        case Shape::Sphere:
            // The smallest scale is used, so the radius is never larger than the scaled body in
            // any direction.
            radius = c.radius * std::min({scale.x, scale.y, scale.z});
            halfHeight = radius;
            break;
        default:  // cylinder, capsule: upright
            radius = c.radius * std::min(scale.x, scale.z);
            halfHeight = 0.5f * c.height * scale.y;
            break;
    }
    return Footprint{{centre.x, centre.z}, radius, centre.y - halfHeight, centre.y + halfHeight};
}

// Projects p onto the line through a and b and clamps the result to the segment. With a = (0, 0),
// b = (4, 0) and p = (6, 0), t is 24 / 16 = 1.5, clamped to 1, and the distance is 2.
float DistanceToSegment(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // A chord whose ends coincide has no direction; t = 0 then measures to a instead of dividing
    // by zero.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

// Surfaces closer than this count as touching, not as one inside the other.
constexpr float OverlapTolerance = 0.02f;

// Two upright bodies overlap when both their height ranges and their outlines on the floor do. For
// radius 0.5 and half thickness 0.1 the limit is 0.58: a centre 0.59 from the chord merely
// touches, one at 0.5 is inside.
bool Intersects(const Footprint& f, const WallChord& w) {
    // A piece standing on top of the wall has its bottom at the wall's top and is let off here.
    if (f.bottom >= w.top - OverlapTolerance || f.top <= w.bottom + OverlapTolerance)
        return false;
    return DistanceToSegment(f.centre, w.a, w.b) < f.radius + w.halfThickness - OverlapTolerance;
}

// Holds a pointer to the templates and a reference to the caller's list, so both must outlive it.
// The templates must be set before CheckPlatform is called, as the pointer is used without a test.
struct Checker {
    const TemplateSet* templates = nullptr;
    std::vector<std::string>& problems;

    // Builds lines such as "levels/a.json: objects[2].position: not above the floor".
    void Add(const std::string& file, const std::string& member, const std::string& what) {
        problems.push_back(fmt::format("{0}: {1}: {2}", file, member, what));
    }

    // Pieces and objects of one platform. Without the catalogue's word, a platform without level
    // objects is taken for a bonus platform.
    void CheckPlatform(const std::string& file, const LevelDefinition& level, std::optional<bool> bonus) {
        // The play area is centred on the origin in x and z but rises from 0 in y, so the position
        // test uses half the size sideways and the full size upwards.
        const glm::vec3 half = level.physicAreaSize * 0.5f;
        int levelObjects = 0;
        int collectibles = 0;
        // `objects` tells which kind of template belongs in the list: level objects when true,
        // anything else when false.
        auto check = [&](const std::vector<ObjectReference>& list, const char* listName, bool objects) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const ObjectReference& entry = list[i];
                const std::string member = fmt::format("{0}[{1}]", listName, i);
                // Without a known template nothing more can be said about the entry, so this case
                // and the next one go on to the following entry.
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
                // Counted by template and not by list: a level object misplaced in parts has been
                // reported above but still counts here.
                if (t->IsLevelObject())
                    ++levelObjects;
                if (t->layer == GameScene::ItemTriggerLayer)
                    ++collectibles;
                if (t->wallMesh && entry.meshData.empty())
                    Add(file, member + ".meshData", "a wall piece without wall runs has no shape");
                if (t->Has("movingPart") && entry.movingDatas.empty())
                    Add(file, member + ".movingDatas", "a mover without a motion program stands still");
                // Wall pieces may sit their origin anywhere: their runs give the shape.
                if (t->wallMesh)
                    continue;
                const glm::vec3& p = entry.position;
                // A position exactly on the border passes: with a width of 10, x = 5 is inside and
                // 5.01 is not. The floor is tested just for positions within the area, so an entry
                // gets at most one of these two messages.
                if (std::abs(p.x) > half.x || std::abs(p.z) > half.z || p.y < 0.0f ||
                    p.y > level.physicAreaSize.y)
                    Add(file, member + ".position", "outside the play area");
                else if (!InsideOutline(level.levelPath, p.x, p.z))
                    Add(file, member + ".position", "not above the floor");
                // Anything below 0 has already failed the area test, so y = -0.5 gives two lines,
                // while y = -0.0005 gives only the first.
                if (p.y < -1e-3f)
                    Add(file, member + ".position", "below the floor");
            }
        };
        check(level.objects, "objects", true);
        check(level.parts, "parts", false);
        CheckWallOverlaps(file, level);
        // Both spawn tests always run, so a start far outside is reported twice, for the floor and
        // for the play area.
        if (!InsideOutline(level.levelPath, level.spawnPosition.x, level.spawnPosition.z))
            Add(file, "spawnPosition", "the ball would start off the floor");
        const glm::vec3& s = level.spawnPosition;
        if (std::abs(s.x) > half.x || std::abs(s.z) > half.z)
            Add(file, "spawnPosition", "outside the play area");
        // Must come after both lists are counted. The catalogue's word wins when there is one;
        // without it, a platform with no level objects is judged as a bonus platform and so has to
        // have collectibles.
        if (bonus.value_or(levelObjects == 0)) {
            if (collectibles == 0)
                Add(file, "parts", "a bonus platform needs collectibles");
            // Looks at the list itself, not at the count, so an entry of the wrong kind in objects
            // is reported here too.
            if (!level.objects.empty())
                Add(file, "objects", "a bonus platform has no level objects");
        } else if (levelObjects == 0) {
            Add(file, "objects", "a regular platform needs level objects");
        }
    }

    // A body spawned inside a wall is thrown out of it by the physics on the first step, often
    // out of the play area, where it counts as fallen off.
    void CheckWallOverlaps(const std::string& file, const LevelDefinition& level) {
        // Each wall's index in parts goes with its chords, so that the message can name the wall.
        std::vector<std::pair<std::size_t, std::vector<WallChord>>> walls;
        for (std::size_t i = 0; i < level.parts.size(); ++i) {
            const ObjectReference& entry = level.parts[i];
            const TemplateDefinition* t = entry.HasTemplate() ? templates->Find(entry.templateName) : nullptr;
            // A wall without a collider cannot push anything out. Unknown templates are passed
            // over because CheckPlatform has reported them already.
            if (t == nullptr || !t->wallMesh || !entry.meshUseCollider)
                continue;
            // A wall piece without runs gets an empty list of chords, which no body can hit.
            walls.emplace_back(i, std::vector<WallChord>{});
            AddWallChords(entry, walls.back().second);
        }
        if (walls.empty())
            return;
        auto check = [&](const std::vector<ObjectReference>& list, const char* listName) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const ObjectReference& entry = list[i];
                const TemplateDefinition* t =
                    entry.HasTemplate() ? templates->Find(entry.templateName) : nullptr;
                // Level objects and loose pieces; fixed and moving pieces push nothing out.
                if (t == nullptr || t->wallMesh ||
                    (!t->IsLevelObject() && (!t->body || t->body->isKinematic)))
                    continue;
                const std::optional<Footprint> footprint = FootprintOf(*t, entry);
                if (!footprint)
                    continue;
                // The first wall hit ends the search, so a piece standing in a corner between two
                // walls is reported once.
                for (const auto& [wall, chords] : walls) {
                    const bool hit = std::any_of(chords.begin(), chords.end(), [&](const WallChord& w) {
                        return Intersects(*footprint, w);
                    });
                    if (hit) {
                        Add(file, fmt::format("{0}[{1}].position", listName, i),
                            fmt::format("inside the wall parts[{0}] at spawn: the physics would throw it out",
                                        wall));
                        break;
                    }
                }
            }
        };
        check(level.objects, "objects");
        check(level.parts, "parts");
    }
};

// Catalogue names from the JSON, so every entry is checked even when the loader refuses one.
void CatalogueNames(const nlohmann::json& doc, std::vector<std::pair<std::string, std::string>>& out) {
    // An entry is either a plain name or an object with a "platform" string; other forms add
    // nothing here. Each name is paired with its place, such as "pools[1].levels[0]", for use in
    // messages.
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
    // contains() is false for anything but an object, so the null document of an unparsable
    // catalogue passes through and yields no names.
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
    std::vector<std::string> problems = Check(root);
    // One problem, one line: a refusal met again on the way (a platform's error inside the
    // catalogue's that could not load it) is not repeated.
    std::vector<std::string> lines;
    for (const std::string& problem : problems) {
        // A line is dropped when it occurs inside one already kept. This works in one direction:
        // the longer message has to come first, which is why Check puts the bundle's error ahead
        // of the detailed ones.
        const bool said = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(problem) != std::string::npos;
        });
        if (!said)
            lines.push_back(problem);
    }
    return lines;
}

// Goes on after a problem as long as the following checks can still work, and returns early
// without templates, without a readable catalogue file or without loadable pools.
std::vector<std::string> Validator::Check(const fs::path& root) {
    std::vector<std::string> problems;
    // Everything the game loads, as it loads it: a folder that passes this starts. The bundle stops
    // at the first refused asset; the checks below read the parts again on their own, so that one
    // run reports every problem of the folder.
    auto bundle = ContentBundle::Load(root);
    if (!bundle)
        problems.push_back(bundle.Error());
    // The two configurations are loaded for their errors alone; no later check uses their values,
    // so a refusal does not stop the rest.
    auto physics = PhysicConfigLoader::FromFile(root / ContentBundle::PhysicsPath);
    if (!physics)
        problems.push_back(physics.Error());
    auto colors = ColorPropagationConfigLoader::FromFile(root / ContentBundle::ColorPropagationPath);
    if (!colors)
        problems.push_back(colors.Error());
    const fs::path templatesPath = root / ContentBundle::TemplatesPath;
    auto templates = TemplateLibrary::FromDirectory(templatesPath);
    if (!templates) {
        problems.push_back(templates.Error());
        return problems;  // nothing below can be checked without the templates
    }
    // An empty set is a problem but no reason to stop; each entry that names a template is then
    // reported as unknown.
    if (templates.Value().templates.empty())
        problems.push_back(fmt::format("{0}: no templates", templatesPath.generic_string()));

    const fs::path levels = root / ContentBundle::LevelsPath;
    const fs::path cataloguePath = root / ContentBundle::CataloguePath;
    auto catalogueText = Engine::ReadTextFile(cataloguePath);
    if (!catalogueText) {
        problems.push_back(catalogueText.Error());
        return problems;
    }
    // A catalogue that does not parse has no entries to check here; the pools loader reports why.
    auto parsed = Engine::ParseJsonDocument(catalogueText.Value(), cataloguePath.generic_string());
    // With a null document no name is gathered, so every platform file is picked up by the folder
    // walk below and judged without the catalogue's word.
    const nlohmann::json doc = parsed ? std::move(parsed).Value() : nlohmann::json();
    std::vector<std::pair<std::string, std::string>> entries;
    CatalogueNames(doc, entries);
    // Collected before the platforms are checked, because the first listing of a name may be in a
    // pool; it is judged as a bonus platform all the same.
    std::set<std::string> bonusNames;
    if (doc.is_object() && doc.contains("bonus") && doc["bonus"].is_array()) {
        for (const auto& e : doc["bonus"]) {
            if (e.is_string())
                bonusNames.insert(e.get<std::string>());
            else if (e.is_object() && e.contains("platform") && e["platform"].is_string())
                bonusNames.insert(e["platform"].get<std::string>());
        }
    }

    // Shares `problems` by reference, so its messages and those pushed directly here stay in one
    // list in the order found.
    Checker checker{&templates.Value(), problems};
    std::set<std::string> seen;
    for (const auto& [name, member] : entries) {
        // A platform listed several times is checked once. The name is remembered even if it turns
        // out bad or its file does not load, so the walk below does not take it up again.
        if (!seen.insert(name).second)
            continue;
        // Must come before the name is made into a path; a refused name never reaches the file
        // system here.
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
        // The comparison always gives a definite yes or no, so listed platforms are never judged
        // by their number of level objects.
        checker.CheckPlatform(file.generic_string(), level.Value(), bonusNames.count(name) > 0);
    }

    // Platforms the catalogue does not serve (examples, drafts) are checked too: they are copied
    // into it sooner or later.
    std::vector<fs::path> others;
    // With an error code, a missing or unreadable folder ends the walk instead of throwing from
    // the iterator's constructor or increment.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(levels, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        // The catalogue is a .json file but not a platform. The paths are compared as text, not
        // looked up on disk.
        if (!it->is_regular_file() || path.extension() != ".json" || path == cataloguePath)
            continue;
        // Turns the path back into a catalogue name: a/b.json under the levels folder becomes
        // "a/b", with forward slashes on Windows too, so that it can match the names seen.
        std::string name = path.lexically_relative(levels).replace_extension().generic_string();
        if (!seen.count(name))
            others.push_back(path);
    }
    // Directory order is unspecified; sorting gives the same report for the same folder each time.
    std::sort(others.begin(), others.end());
    for (const fs::path& file : others) {
        auto level = LevelDefinitionLoader::FromFile(file);
        if (!level) {
            problems.push_back(level.Error());
            continue;
        }
        checker.CheckPlatform(file.generic_string(), level.Value(), std::nullopt);
    }

    // The catalogue as the game reads it: group rule, entry forms, bounds.
    auto catalogue = LevelPoolsLoader::FromFile(cataloguePath, levels);
    // The checks that follow need the loaded pools, so a refused catalogue ends here.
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
        // x is the first level served and y the last, both included; a negative y means the pool
        // has no end.
        const glm::vec2 b = pool.LevelBounds();
        const std::string member = fmt::format("pools[{0}]", i);
        if (pool.Levels().empty())
            checker.Add(file, member + ".levels", "empty pool");
        if (b.x < 1.0f)
            checker.Add(file, member + ".levelBounds", "level 0 is the first level's: start at 1 or later");
        // Bounds of 5 to 3 serve nothing, but 5 to -1 is a pool without an end, so a negative last
        // is let through.
        if (b.y >= 0.0f && b.y < b.x)
            checker.Add(file, member + ".levelBounds", "serves no level (last before first)");
        bounds.emplace_back(b.x, b.y);
    }
    // Pairs sort by their first level, which lets one pass find the gaps whatever order the pools
    // are listed in.
    std::sort(bounds.begin(), bounds.end());
    for (const auto& [first, last] : bounds) {
        if (endless)
            break;
        // A first level beyond the next one needed leaves a gap. With 1 to 5, 4 to 10 and 12 to
        // -1, the cover grows to 5 and then 10; 12 is more than 11, so the pass stops and level 11
        // is reported.
        if (first > static_cast<float>(coveredUpTo + 1))
            break;
        // A pool without an end covers all that follows. Otherwise the larger value is kept, so
        // that 2 to 4 after 1 to 10 does not pull the cover back to 4.
        if (last < 0.0f)
            endless = true;
        else
            coveredUpTo = std::max(coveredUpTo, static_cast<int>(last));
    }
    // With no pools at all, the message above has already said so.
    if (!pools.Pools().empty() && !endless)
        checker.Add(file, "pools",
                    fmt::format("no pool serves level {0}: the catalogue needs a pool without an end",
                                coveredUpTo + 1));
    return problems;
}
