/*
 * Creates a new platform file for a family and enters it in the catalogue. Create checks the
 * family name, reads the catalogue, picks a free name and a group, and changes the catalogue in
 * memory; only then does it write the platform and after it the catalogue. Both files are then
 * loaded with the game's own loaders, and a failure there puts the old catalogue text back and
 * removes the platform. CatalogueText does the layout, using Compact for whatever belongs on one
 * line.
 */
#include "NewPlatform.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TextFile.h"
#include "game/Catalogue/LevelPoolsLoader.h"
#include "game/Content/LevelDefinitionLoader.h"
#include "game/Scene/ContentBundle.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;

// One value on one line, spaced as the catalogue is written by hand: [a, b], {"k": v}.
std::string Compact(const Json& value) {
    // Arrays and objects recurse and so come out on one line at any depth; strings, numbers,
    // booleans and null go through dump.
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            out += (i > 0 ? ", " : "") + Compact(value[i]);
        return out + "]";
    }
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            // Wrapping the key in Json and dumping it adds the quotes and any escapes it needs.
            out += (first ? "" : ", ") + Json(key).dump() + ": " + Compact(member);
            first = false;
        }
        return out + "}";
    }
    return value.dump();
}

// The platform a new family starts with: a floor, a short tower to knock down and a wall
// behind it, every piece well inside the floor.
std::string StartingPlatform(const std::string& name, int groupId) {
    // Doubled braces are fmt's escape for a literal brace; only {0} and {1} are filled in. The
    // name goes in without JSON escaping, so it must be built from a family that has passed
    // IsFamilyName.
    return fmt::format(R"({{
  "name": "{0}",
  "spawnPosition": [0, 0, -6],
  "cameraCenter": [0, 0, 2],
  "physicAreaSize": [14, 14, 22],
  "groupId": {1},
  "levelPath": [[-4.5, 0, -8.5], [4.5, 0, -8.5], [4.5, 0, 8.5], [-4.5, 0, 8.5]],
  "objects": [
    {{"template": "Box", "position": [-0.55, 0.5, 3]}},
    {{"template": "Box", "position": [0.55, 0.5, 3]}},
    {{"template": "Box", "position": [0, 1.51, 3]}}
  ],
  "parts": [
    {{"template": "StraightWall", "meshData": [
      {{"segments": 1, "position": [3, 0, 6.5], "angle": 180, "thickness": 0.3, "height": 1,
       "drawStart": true, "drawEnd": true}}]}}
  ]
}}
)",
                       name, groupId);
}

// Describes the members and values that StartingPlatform writes, so a change to one needs the same
// change in the other.
constexpr const char* Guide =
    "  name           the catalogue name, shown in diagnostics\n"
    "  spawnPosition  where the ball waits before each shot (the player shoots towards +z)\n"
    "  cameraCenter   the camera pivot, half way between the ball and the structure\n"
    "  physicAreaSize the play area: a piece that leaves it counts as fallen\n"
    "  groupId        the family's group: one level takes at most one platform of a group\n"
    "  levelPath      the floor's outline, corners in order, every y 0\n"
    "  objects        what the player knocks down (templates of content/templates/objects.json)\n"
    "  parts          walls, movers and zones (content/templates/parts.json); this wall is a\n"
    "                 one-segment run over 180 degrees: a straight wall 6 long\n";

// A slash is refused because the family is a single folder under the levels and forms both halves
// of FAMILY/FAMILY-N.
bool IsFamilyName(const std::string& family) {
    return !family.empty() && family.find('/') == std::string::npos &&
           LevelPoolsLoader::IsValidPlatformName(family);
}

// The family's group when it has platforms already; else one more than any group in use.
int GroupFor(const fs::path& levels, const std::string& family) {
    // Starting at 0 makes the first group 1 when no platform loads.
    int highest = 0;
    std::optional<int> familyGroup;
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error_code forms a missing folder gives an empty list instead of an exception.
    for (fs::recursive_directory_iterator it(levels, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path());
    // Directory order is unspecified. Sorting makes the file that decides the family's group the
    // same on every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        auto level = LevelDefinitionLoader::FromFile(file);
        if (!level)
            continue;  // not a platform (the catalogue) or a broken one: validate reports it
        highest = std::max(highest, level.Value().groupId);
        // Only files directly in the family's folder count, and the first that loads decides. If
        // the family has none and the groups in use are 1, 2 and 5, the result is 6.
        if (!familyGroup && file.parent_path() == levels / family)
            familyGroup = level.Value().groupId;
    }
    return familyGroup ? *familyGroup : highest + 1;
}

bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // stream state tested next.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

// The ordered JSON type keeps the members in their written order. Json::parse throws on malformed
// text, so the input must be valid JSON; Create passes it the dump of a parsed document.
std::string NewPlatform::CatalogueText(const std::string& json) {
    const Json doc = Json::parse(json);
    std::string out = "{\n";
    bool firstMember = true;
    for (const auto& [key, value] : doc.items()) {
        out += firstMember ? "" : ",\n";
        firstMember = false;
        out += "  " + Json(key).dump() + ": ";
        // Only a non-empty pools array is spread over several lines; every other member stays on
        // one.
        if (key != "pools" || !value.is_array() || value.empty()) {
            out += Compact(value);
            continue;
        }
        out += "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Json& pool = value[i];
            if (!pool.is_object() || !pool.contains("levels") || !pool["levels"].is_array()) {
                out += "    " + Compact(pool);
            } else {
                out += "    {";
                // The other members come first and levels last, wherever it stood in the input:
                // {"levels": [], "a": 1} is written with a before levels.
                for (const auto& [member, v] : pool.items())
                    if (member != "levels")
                        out += Json(member).dump() + ": " + Compact(v) + ", ";
                out += "\"levels\": [\n";
                const Json& levels = pool["levels"];
                for (std::size_t j = 0; j < levels.size(); ++j)
                    out += "      " + Compact(levels[j]) + (j + 1 < levels.size() ? ",\n" : "\n");
                out += "    ]}";
            }
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
        out += "  ]";
    }
    return out + "\n}\n";
}

Engine::Result<NewPlatformResult> NewPlatform::Create(const fs::path& contentRoot,
                                                      const std::string& family) {
    using R = Engine::Result<NewPlatformResult>;
    if (!IsFamilyName(family))
        return R::Failure(fmt::format("bad family name \"{0}\": letters, digits, '_' and '-' only", family));
    const fs::path levels = contentRoot / ContentBundle::LevelsPath;
    const fs::path cataloguePath = contentRoot / ContentBundle::CataloguePath;
    auto catalogueText = Engine::ReadTextFile(cataloguePath);
    if (!catalogueText)
        return R::Failure(catalogueText.Error());
    // This parse supplies the error message, with the file's name, for malformed text. The text is
    // parsed again below into the ordered type, so that writing it back keeps the order of the
    // members.
    auto parsed = Engine::ParseJsonDocument(catalogueText.Value(), cataloguePath.generic_string());
    if (!parsed)
        return R::Failure(parsed.Error());
    Json catalogue = Json::parse(catalogueText.Value());
    if (!catalogue.is_object())
        return R::Failure(fmt::format("{0}: expected an object", cataloguePath.generic_string()));

    NewPlatformResult result;
    int n = 1;
    // Takes the lowest free number, so gaps are filled: with 1 and 3 present the new platform is
    // 2.
    for (;; ++n) {
        result.name = fmt::format("{0}/{0}-{1}", family, n);
        result.file = levels / (result.name + ".json");
        std::error_code ec;
        if (!fs::exists(result.file, ec))
            break;
    }
    // Must run before the new file is written, or the starting platform would be counted among
    // those in use.
    const int group = GroupFor(levels, family);

    // Served by the last pool, which is the one the latest levels draw from.
    Json* served = nullptr;
    if (catalogue.contains("pools") && catalogue["pools"].is_array() && !catalogue["pools"].empty() &&
        catalogue["pools"].back().is_object()) {
        Json& pool = catalogue["pools"].back();
        // A last pool without levels is given an empty list. If levels is there but is not an
        // array, served stays null and the platform goes to firstLevel instead.
        if (!pool.contains("levels"))
            pool["levels"] = Json::array();
        if (pool["levels"].is_array()) {
            served = &pool["levels"];
            result.servedBy = fmt::format("pools[{0}]", catalogue["pools"].size() - 1);
        }
    }
    if (served == nullptr) {
        if (!catalogue.contains("firstLevel"))
            catalogue["firstLevel"] = Json::array();
        if (!catalogue["firstLevel"].is_array())
            return R::Failure(
                fmt::format("{0}: firstLevel: expected an array", cataloguePath.generic_string()));
        // The pointer is taken after firstLevel has been added, because inserting a member into an
        // ordered_json object can move the others in memory.
        served = &catalogue["firstLevel"];
        result.servedBy = "firstLevel";
    }
    // Up to here nothing on disk has changed, so the failures above need no undo.
    served->push_back(result.name);

    std::error_code ec;
    fs::create_directories(result.file.parent_path(), ec);
    if (ec)
        return R::Failure(
            fmt::format("cannot create {0}: {1}", result.file.parent_path().generic_string(), ec.message()));
    // The platform goes first, so the catalogue on disk does not name a file that has yet to be
    // written.
    if (!WriteText(result.file, StartingPlatform(result.name, group)))
        return R::Failure(fmt::format("cannot write {0}", result.file.generic_string()));
    const std::string newCatalogue = CatalogueText(catalogue.dump());
    // Puts back the text as it was read, not a newly laid out copy, so the author's own formatting
    // survives. The remove uses the error_code form and does not throw.
    auto undo = [&] {
        WriteText(cataloguePath, catalogueText.Value());
        fs::remove(result.file, ec);
    };
    // Opening for writing has already truncated the catalogue, so even a failed write needs the
    // old text put back.
    if (!WriteText(cataloguePath, newCatalogue)) {
        undo();
        return R::Failure(fmt::format("cannot write {0}", cataloguePath.generic_string()));
    }
    // The game must still start on the folder: the platform and the catalogue load as it loads them.
    if (auto level = LevelDefinitionLoader::FromFile(result.file); !level) {
        undo();
        return R::Failure(level.Error());
    }
    if (auto pools = LevelPoolsLoader::FromFile(cataloguePath, levels); !pools) {
        undo();
        return R::Failure(pools.Error());
    }
    result.guide = Guide;
    return R::Success(std::move(result));
}
