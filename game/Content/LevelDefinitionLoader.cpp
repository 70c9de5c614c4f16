/*
 * Turns the JSON text of one platform into a LevelDefinition, or into a refusal carrying an error.
 * FromFile fetches the text and passes it to FromText, which hands one JsonReader down through the
 * helpers; that reader holds the failure state they share. The object parsers fill a local value
 * and move it to their output only while the reader is still Ok, so members can be read in a row
 * and tested once afterwards. Limits on wall segments and placed objects are applied while
 * reading, and the floor outline is test-meshed once it has been read.
 */
#include "game/Content/LevelDefinitionLoader.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TextFile.h"
#include "engine/geometry/PolygonTriangulator.h"
#include "game/Content/ContentFailure.h"

#include <fmt/format.h>

#include <filesystem>
#include <string>

namespace {

using Engine::JsonReader;
using Json = JsonReader::Json;

// The ground the runtime lays around every platform, with the floor outline as its hole.
const std::vector<glm::vec3> OuterGround = {{-100, 0, -200}, {-100, 0, 200}, {100, 0, 200}, {100, 0, -200}};

// Takes the type either by name or by number. Whatever matches neither form drops through to the
// one Fail at the end: an unknown name, a number such as 2, or a node that is neither text nor an
// integer.
bool ParseMotionType(JsonReader& reader, const Json& node, const std::string& path,
                     MovingPartData::Type& out) {
    if (node.is_string()) {
        const auto& name = node.get_ref<const std::string&>();
        if (name == "Rotation" || name == "Position") {
            out = name == "Rotation" ? MovingPartData::Type::Rotation : MovingPartData::Type::Position;
            return true;
        }
    } else if (node.is_number_integer()) {
        // The number is cast straight to the enum, so Rotation must stay 0 and Position 1. The
        // range test keeps any other number from becoming an enum value.
        std::int32_t value = -1;
        if (reader.Parse(node, path, value) && (value == 0 || value == 1)) {
            out = static_cast<MovingPartData::Type>(value);
            return true;
        }
    }
    return reader.Fail(path, "expected \"Rotation\" (0) or \"Position\" (1)");
}

// `out` is written only when the whole entry was read, so a failed part leaves the caller's value
// untouched.
bool ParseMovingPart(JsonReader& reader, const Json& node, const std::string& path, MovingPartData& out) {
    if (!reader.ExpectObject(node, path,
                             {"initialDelay", "isInOut", "inDelay", "timingIn", "inCurve", "middleDelay",
                              "timingOut", "outCurve", "outDelay", "initialValue", "targetValue", "type"}))
        return false;
    MovingPartData data;
    reader.Read(node, path, "initialDelay", data.initialDelay);
    reader.Read(node, path, "isInOut", data.isInOut);
    reader.Read(node, path, "inDelay", data.inDelay);
    reader.Read(node, path, "timingIn", data.timingIn);
    reader.Read(node, path, "inCurve", data.inCurve);
    reader.Read(node, path, "middleDelay", data.middleDelay);
    reader.Read(node, path, "timingOut", data.timingOut);
    reader.Read(node, path, "outCurve", data.outCurve);
    reader.Read(node, path, "outDelay", data.outDelay);
    reader.Read(node, path, "initialValue", data.initialValue);
    reader.Read(node, path, "targetValue", data.targetValue);
    // Two spellings are allowed, hence ParseMotionType rather than Read. Its result can be dropped
    // because a failure stays in the reader, which is tested next.
    if (const Json* type = JsonReader::Find(node, "type"); type != nullptr && reader.Ok())
        ParseMotionType(reader, *type, JsonReader::Member(path, "type"), data.type);
    if (!reader.Ok())
        return false;
    out = std::move(data);
    return true;
}

// Reads one run by itself. The cap on segments spans all the runs of an object, so
// ParseObjectReference applies it once the whole array is in.
bool ParseWallRun(JsonReader& reader, const Json& node, const std::string& path, WallMeshData& out) {
    if (!reader.ExpectObject(node, path,
                             {"segments", "position", "angle", "startingAngleDelta", "lastAngleDelta",
                              "thickness", "height", "drawStart", "drawEnd"}))
        return false;
    WallMeshData data;
    reader.Read(node, path, "segments", data.segments);
    reader.Read(node, path, "position", data.position);
    reader.Read(node, path, "angle", data.angle);
    reader.Read(node, path, "startingAngleDelta", data.startingAngleDelta);
    reader.Read(node, path, "lastAngleDelta", data.lastAngleDelta);
    reader.Read(node, path, "thickness", data.thickness);
    reader.Read(node, path, "height", data.height);
    reader.Read(node, path, "drawStart", data.drawStart);
    reader.Read(node, path, "drawEnd", data.drawEnd);
    if (!reader.Ok())
        return false;
    out = data;
    return true;
}

// Reads one placed entry, with its moving parts and wall runs nested inside. The nested arrays are
// started only while the reader is Ok, and `out` is replaced only when everything in the entry was
// accepted.
bool ParseObjectReference(JsonReader& reader, const Json& node, const std::string& path,
                          ObjectReference& out) {
    if (!reader.ExpectObject(
            node, path,
            {"template", "position", "rotation", "scale", "movingDatas", "meshData", "meshUseCollider"}))
        return false;
    ObjectReference entry;
    // A null template is an entry without one, which the runtime skips.
    if (const Json* name = JsonReader::Find(node, "template"); name != nullptr && !name->is_null())
        reader.Parse(*name, JsonReader::Member(path, "template"), entry.templateName);
    reader.Read(node, path, "position", entry.position);
    reader.Read(node, path, "rotation", entry.rotation);
    reader.Read(node, path, "scale", entry.scale);
    reader.Read(node, path, "meshUseCollider", entry.meshUseCollider);
    if (const Json* moving = JsonReader::Find(node, "movingDatas"); moving != nullptr && reader.Ok()) {
        reader.ParseArray(*moving, JsonReader::Member(path, "movingDatas"), entry.movingDatas,
                          [&](const Json& element, const std::string& at, MovingPartData& data) {
                              return ParseMovingPart(reader, element, at, data);
                          });
    }
    if (const Json* runs = JsonReader::Find(node, "meshData"); runs != nullptr && reader.Ok()) {
        const std::string runsPath = JsonReader::Member(path, "meshData");
        reader.ParseArray(*runs, runsPath, entry.meshData,
                          [&](const Json& element, const std::string& at, WallMeshData& data) {
                              return ParseWallRun(reader, element, at, data);
                          });
        // The sum is 64 bits wide so that large 32-bit counts cannot overflow it and slip under
        // the cap. Negative counts add nothing, so they cannot offset a large one: 5000 and -1000
        // count as 5000 and are refused. Two runs of 3000 are refused as well, since together they
        // make 6000 against a cap of 4096.
        std::int64_t segments = 0;
        for (const WallMeshData& run : entry.meshData)
            segments += run.segments > 0 ? run.segments : 0;
        if (reader.Ok() && segments > LevelDefinitionLoader::MaxWallSegments)
            reader.Fail(runsPath,
                        fmt::format("more than {} segments in all", LevelDefinitionLoader::MaxWallSegments));
    }
    if (!reader.Ok())
        return false;
    out = std::move(entry);
    return true;
}

// `placed`: the entries of the platform's other list, which count towards the same cap.
bool ParseObjects(JsonReader& reader, const Json& root, std::string_view name, std::size_t placed,
                  std::vector<ObjectReference>& out) {
    // A missing list is fine and leaves `out` as it was. After an earlier failure nothing is read
    // and false is returned.
    const Json* node = JsonReader::Find(root, name);
    if (node == nullptr || !reader.Ok())
        return reader.Ok();
    // Checked before a single entry is read: a huge list is refused at once.
    if (node->is_array() && placed + node->size() > LevelDefinitionLoader::MaxPlacedObjects)
        return reader.Fail(std::string(name),
                           fmt::format("more than {} placed objects (objects and parts together)",
                                       LevelDefinitionLoader::MaxPlacedObjects));
    return reader.ParseArray(*node, std::string(name), out,
                             [&](const Json& element, const std::string& at, ObjectReference& entry) {
                                 return ParseObjectReference(reader, element, at, entry);
                             });
}

// The outline must lie in the floor's plane and be a polygon the runtime can mesh, alone and as
// the hole of the outer ground; otherwise the platform would load and have no floor.
void CheckLevelPath(JsonReader& reader, const std::vector<glm::vec3>& path) {
    // Tested before any meshing, so that too short an outline gets its own plain message.
    if (path.size() < 3) {
        reader.Fail("levelPath", "expected at least 3 points");
        return;
    }
    // The comparison is exact: a y of 0.001 is refused. The error names the first point that is
    // off the plane.
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i].y != 0.0f) {
            reader.Fail(JsonReader::Index("levelPath", i), "y must be 0 (the floor's plane)");
            return;
        }
    }
    Engine::PolygonTriangulator triangulator;
    Engine::Polygon floor;
    floor.outline = path;
    auto mesh = triangulator.Triangulate(floor);
    // The outline has to mesh by itself first. Only then can a failure of the second test, with
    // the outline as a hole, be put down to how it sits in the ground.
    if (!mesh.ok) {
        reader.Fail("levelPath", fmt::format("not a floor outline: {}", mesh.error));
        return;
    }
    // The outer ground spans x from -100 to 100 and z from -200 to 200, so an outline reaching x =
    // 120 does not lie within it.
    Engine::Polygon ground;
    ground.outline = OuterGround;
    ground.holes.push_back(path);
    mesh = triangulator.Triangulate(ground);
    if (!mesh.ok)
        reader.Fail("levelPath",
                    fmt::format("does not fit inside the ground around the platform: {}", mesh.error));
}

}  // namespace

// Reads all members through one reader and decides at the end. `root` refers into `document`,
// which therefore has to live until the reading is done.
Engine::Result<LevelDefinition> LevelDefinitionLoader::FromText(std::string_view text,
                                                                std::string_view source) {
    auto document = Engine::ParseJsonDocument(text, source);
    if (!document)
        return RefuseContent<LevelDefinition>(document.Error());
    const Json& root = document.Value();

    JsonReader reader{std::string(source)};
    LevelDefinition level;
    // Default name, set before the member is read so that a "name" in the file replaces it:
    // "levels/Bridge.json" gives "Bridge".
    level.name = std::filesystem::path(source).stem().string();
    // The result is not tested here; a failure stays in the reader and is caught by the Ok test
    // before the return.
    reader.ExpectObject(root, "",
                        {"name", "spawnPosition", "cameraCenter", "physicAreaSize", "objects", "parts",
                         "levelPath", "groupId"});
    reader.Read(root, "", "name", level.name);
    reader.Read(root, "", "spawnPosition", level.spawnPosition);
    reader.Read(root, "", "cameraCenter", level.cameraCenter);
    reader.Read(root, "", "physicAreaSize", level.physicAreaSize);
    ParseObjects(reader, root, "objects", 0, level.objects);
    // Must come after "objects", whose count is passed on as already placed. With 1000 objects, 24
    // parts still fit under the cap of 1024 and 25 are refused.
    ParseObjects(reader, root, "parts", level.objects.size(), level.parts);
    // The outline is the one member that must be present. It is checked only when it was read, so
    // the check never runs on a missing one.
    if (reader.Require(root, "", "levelPath", level.levelPath))
        CheckLevelPath(reader, level.levelPath);
    reader.Read(root, "", "groupId", level.groupId);
    if (!reader.Ok())
        return RefuseContent<LevelDefinition>(reader.Error());
    return Engine::Result<LevelDefinition>::Success(std::move(level));
}

// The path does double duty as the source: it is named in errors, and its stem is the platform's
// default name. generic_string keeps forward slashes on every platform.
Engine::Result<LevelDefinition> LevelDefinitionLoader::FromFile(const std::filesystem::path& file) {
    auto text = Engine::ReadTextFile(file);
    if (!text)
        return RefuseContent<LevelDefinition>(text.Error());
    return FromText(text.Value(), file.generic_string());
}
