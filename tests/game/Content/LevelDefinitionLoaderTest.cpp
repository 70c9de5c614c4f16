/*
 * Checks how a platform's JSON becomes a LevelDefinition, with its outline, objects, wall meshes
 * and motions. One document gives the members and is read back field by field, a minimal one shows
 * the defaults, and a table of faulty ones fixes the error texts. Each error starts with the
 * source name, followed where possible by the path of the member, such as
 * parts[0].meshData[1].segments. The loader returns errors and leaves logging to its caller. The
 * last test loads the example platforms from the content folder.
 */
#include "game/Content/LevelDefinitionLoader.h"

#include "support/LogCapture.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <string>

namespace {

// Besides standing at the start of errors, its stem "a" becomes the name of a platform that gives
// none.
constexpr const char* Source = "content/levels/a.json";

// A platform with every member given.
constexpr const char* FullLevel = R"({
  "name": "ring-a",
  "spawnPosition": [0, 0.5, -6],
  "cameraCenter": [1, 2, 3],
  "physicAreaSize": [2, 1, 3],
  "groupId": 7,
  "levelPath": [[-4, 0, -8], [4, 0, -8], [4, 0, 8], [-4, 0, 8]],
  "objects": [
    {"template": "Box", "position": [0, 0.5, 2], "rotation": [0, 90, 0], "scale": [1, 2, 1]},
    {"template": null},
    {"template": "Spinner", "rotation": [0, 0, 0.7071068, 0.7071068],
     "movingDatas": [{"initialDelay": 3, "isInOut": true, "inDelay": 1, "timingIn": 10,
                      "inCurve": {"keys": [[0, 0, 0, 1], [1, 1, 1, 0]]}, "middleDelay": 2, "timingOut": 12,
                      "outCurve": [[0, 0], [1, 1]], "outDelay": 4, "initialValue": [0, 0, 0],
                      "targetValue": [0, 90, 0], "type": "Position"},
                     {"type": 0, "targetValue": [0, 2, 0]}]}
  ],
  "parts": [
    {"template": "Wall", "meshUseCollider": false,
     "meshData": [{"segments": 4, "position": [5, 0, 0], "angle": 90, "startingAngleDelta": 5,
                   "lastAngleDelta": -5, "thickness": 1, "height": 2, "drawStart": true, "drawEnd": false}]}
  ]
})";

TEST(LevelLoading, ReadsEveryMember) {
    auto loaded = LevelDefinitionLoader::FromText(FullLevel, Source);
    ASSERT_TRUE(loaded) << loaded.Error();
    const LevelDefinition& level = loaded.Value();
    EXPECT_EQ(level.name, "ring-a");
    EXPECT_EQ(level.spawnPosition, glm::vec3(0, 0.5f, -6));
    EXPECT_EQ(level.cameraCenter, glm::vec3(1, 2, 3));
    EXPECT_EQ(level.physicAreaSize, glm::vec3(2, 1, 3));
    EXPECT_EQ(level.groupId, 7);
    EXPECT_EQ(level.levelPath.size(), 4u);
    EXPECT_FALSE(level.Invert());

    ASSERT_EQ(level.objects.size(), 3u);
    const ObjectReference& box = level.objects[0];
    EXPECT_EQ(box.templateName, "Box");
    EXPECT_EQ(box.position, glm::vec3(0, 0.5f, 2));
    EXPECT_EQ(box.scale, glm::vec3(1, 2, 1));
    // A turn of 90 degrees about y carries +z to +x. The turned vector is compared because a
    // quaternion and its negative describe the same rotation, so comparing components could fail
    // on the sign alone.
    const glm::vec3 turned = box.rotation * glm::vec3(0, 0, 1);  // Euler degrees: yaw 90
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
    // The box does not mention meshUseCollider, so true is the default; the wall below turns it
    // off explicitly.
    EXPECT_TRUE(box.meshUseCollider);
    // A null template is accepted and the entry keeps its place in the list, so the spinner stays
    // at index 2.
    EXPECT_FALSE(level.objects[1].HasTemplate());

    const ObjectReference& spinner = level.objects[2];
    // Four numbers are read as a quaternion and three as Euler angles. Here z and w of 0.7071068
    // are a turn of 90 degrees about z.
    EXPECT_NEAR(spinner.rotation.z, 0.7071068f, 1e-6f);  // [x, y, z, w]
    EXPECT_NEAR(spinner.rotation.w, 0.7071068f, 1e-6f);
    ASSERT_EQ(spinner.movingDatas.size(), 2u);
    const MovingPartData& motion = spinner.movingDatas[0];
    EXPECT_EQ(motion.initialDelay, 3);
    EXPECT_TRUE(motion.isInOut);
    EXPECT_EQ(motion.inDelay, 1);
    EXPECT_EQ(motion.timingIn, 10);
    // inCurve is written as an object with "keys" and outCurve as a bare array of [time, value]
    // pairs; both forms are accepted.
    EXPECT_EQ(motion.inCurve.Length(), 2u);
    EXPECT_EQ(motion.middleDelay, 2);
    EXPECT_EQ(motion.timingOut, 12);
    EXPECT_FLOAT_EQ(motion.outCurve.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(motion.outDelay, 4);
    EXPECT_EQ(motion.targetValue, glm::vec3(0, 90, 0));
    // The type can be given by name, as here, or by number: the second motion's 0 reads as
    // Rotation.
    EXPECT_EQ(motion.type, MovingPartData::Type::Position);
    // The document does not set this state; a freshly loaded motion starts in its initial delay.
    EXPECT_EQ(motion._objectState, MovingPartData::ObjectState::InitialDelay);
    EXPECT_EQ(spinner.movingDatas[1].type, MovingPartData::Type::Rotation);
    EXPECT_FALSE(spinner.movingDatas[1].isInOut);

    ASSERT_EQ(level.parts.size(), 1u);
    const ObjectReference& wall = level.parts[0];
    EXPECT_FALSE(wall.meshUseCollider);
    ASSERT_EQ(wall.meshData.size(), 1u);
    // The two angle deltas are signed, so the -5 of the last one must come through unchanged.
    const WallMeshData& run = wall.meshData[0];
    EXPECT_EQ(run.segments, 4);
    EXPECT_EQ(run.position, glm::vec3(5, 0, 0));
    EXPECT_FLOAT_EQ(run.angle, 90.0f);
    EXPECT_FLOAT_EQ(run.startingAngleDelta, 5.0f);
    EXPECT_FLOAT_EQ(run.lastAngleDelta, -5.0f);
    EXPECT_FLOAT_EQ(run.thickness, 1.0f);
    EXPECT_FLOAT_EQ(run.height, 2.0f);
    EXPECT_TRUE(run.drawStart);
    EXPECT_FALSE(run.drawEnd);
}

TEST(LevelLoading, AMinimalPlatformTakesDefaultsAndItsNameFromTheFile) {
    // The outline is the one member that must be present. Three points are the fewest accepted,
    // and y stays 0 because the outline lies in the floor's plane.
    auto loaded = LevelDefinitionLoader::FromText(R"({"levelPath": [[0,0,0],[1,0,0],[0,0,1]]})", Source);
    ASSERT_TRUE(loaded) << loaded.Error();
    EXPECT_EQ(loaded.Value().name, "a");
    EXPECT_EQ(loaded.Value().physicAreaSize, glm::vec3(1));
    EXPECT_TRUE(loaded.Value().objects.empty());
    EXPECT_EQ(loaded.Value().groupId, 0);
}

// The error is written without the source name. It is compared in full unless startOnly is set.
struct BadLevel {
    const char* document;
    const char* error;
    // The end of the text comes from the triangulator; only the start is ours.
    bool startOnly = false;
};

class RefusedLevel : public testing::TestWithParam<BadLevel> {};

TEST_P(RefusedLevel, NamesTheFileAndTheMemberAndLeavesTheLogToTheCaller) {
    Testing::LogCapture log;
    auto loaded = LevelDefinitionLoader::FromText(GetParam().document, Source);
    ASSERT_FALSE(loaded);
    const std::string expected = std::string(Source) + ": " + GetParam().error;
    // The geometry errors end with text that the loader does not write itself, so for them only as
    // many characters as are expected get compared.
    if (GetParam().startOnly)
        EXPECT_EQ(loaded.Error().substr(0, expected.size()), expected);
    else
        EXPECT_EQ(loaded.Error(), expected);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);  // the caller that gives up logs it, once
}

// A valid outline as a string literal. Being a macro, it is joined by the compiler with the
// literals on either side, so R"({)" PATH R"(, "groupId": 1.5})" is one document whose only fault
// is the groupId. A constant could not be joined in this way.
#define PATH R"("levelPath": [[0,0,0],[1,0,0],[0,0,1]])"

// Several cases sit at a limit. 4000 and 97 segments make 4097, one above the 4096 allowed for the
// runs together. 3000000000 exceeds a 32-bit integer, and 1e39 and 1e300 exceed a float. Three
// points on one line enclose no floor, and one at x 500 lies beyond the surrounding ground.
// "levelpath" is unknown because member names are case-sensitive. Empty objects are accepted, so
// the fault in the fourth entry is reported at objects[3].
INSTANTIATE_TEST_SUITE_P(
    Documents, RefusedLevel,
    testing::Values(
        BadLevel{"[1, 2]", "expected an object"}, BadLevel{"{}", "levelPath: missing"},
        BadLevel{R"({"levelPath": [[0,0,0],[1,0,0]]})", "levelPath: expected at least 3 points"},
        BadLevel{R"({"levelPath": [[0,0,0],[1,0,0],[0,1]]})", "levelPath[2]: expected an array of 3 numbers"},
        BadLevel{R"({"levelPath": [[0,0,0],[1,0,0],[0,2,1]]})",
                 "levelPath[2]: y must be 0 (the floor's plane)"},
        BadLevel{R"({"levelPath": [[0,0,0],[1,0,0],[2,0,0]]})", "levelPath: not a floor outline: ", true},
        BadLevel{R"({"levelPath": [[0,0,0],[500,0,0],[0,0,1]]})",
                 "levelPath: does not fit inside the ground around the platform: ", true},
        BadLevel{R"({"levelPath": "square"})", "levelPath: expected an array"},
        BadLevel{R"({"levelPath": [[0,0,0],[1,0,0],[0,0,1e39]]})",
                 "levelPath[2][2]: expected a finite number"},
        BadLevel{R"({"levelPath": [[0,0,0],[1,0,0],[0,0,1]], "levelpath": 1})", "levelpath: unknown member"},
        BadLevel{R"({)" PATH R"(, "spawnPosition": [0, "up", 0]})", "spawnPosition[1]: expected a number"},
        BadLevel{R"({)" PATH R"(, "groupId": 1.5})", "groupId: expected an integer"},
        BadLevel{R"({)" PATH R"(, "groupId": 3000000000})",
                 "groupId: expected an integer from -2147483648 to 2147483647"},
        BadLevel{R"({)" PATH R"(, "objects": [{}, {}, {}, {"position": [1, 2]}]})",
                 "objects[3].position: expected an array of 3 numbers"},
        BadLevel{R"({)" PATH R"(, "objects": [{"template": 4}]})", "objects[0].template: expected a string"},
        BadLevel{R"({)" PATH R"(, "objects": [{"rotation": [0, 0, 0, 0]}]})",
                 "objects[0].rotation: a quaternion must not be zero"},
        BadLevel{
            R"({)" PATH R"(, "objects": [{"rotation": [1, 2]}]})",
            "objects[0].rotation: expected a quaternion [x, y, z, w] or Euler angles [x, y, z] in degrees"},
        BadLevel{R"({)" PATH R"(, "objects": [{"scale": [1, 1, 1], "colour": "red"}]})",
                 "objects[0].colour: unknown member"},
        BadLevel{R"({)" PATH R"(, "parts": [{"meshUseCollider": "yes"}]})",
                 "parts[0].meshUseCollider: expected true or false"},
        BadLevel{R"({)" PATH R"(, "parts": [{"meshData": [{"segments": 4}, {"segments": "many"}]}]})",
                 "parts[0].meshData[1].segments: expected an integer"},
        BadLevel{R"({)" PATH R"(, "parts": [{"meshData": [{"segments": 4000}, {"segments": 97}]}]})",
                 "parts[0].meshData: more than 4096 segments in all"},
        BadLevel{R"({)" PATH R"(, "parts": [{"movingDatas": [{"type": "Scale"}]}]})",
                 "parts[0].movingDatas[0].type: expected \"Rotation\" (0) or \"Position\" (1)"},
        BadLevel{R"({)" PATH R"(, "parts": [{"movingDatas": [{"type": 2}]}]})",
                 "parts[0].movingDatas[0].type: expected \"Rotation\" (0) or \"Position\" (1)"},
        BadLevel{R"({)" PATH R"(, "parts": [{"movingDatas": [{"inCurve": [[0, 0], [1]]}]}]})",
                 "parts[0].movingDatas[0].inCurve[1]: expected [time, value] or [time, value, inTangent, "
                 "outTangent]"},
        BadLevel{R"({)" PATH R"(, "parts": [{"movingDatas": [{"outCurve": {"keys": [{"value": 1}]}}]}]})",
                 "parts[0].movingDatas[0].outCurve.keys[0].time: missing"},
        BadLevel{R"({)" PATH R"(, "parts": [{"movingDatas": [{"outCurve": [[0, 1e300]]}]}]})",
                 "parts[0].movingDatas[0].outCurve[0][1]: expected a finite number"},
        BadLevel{R"({)" PATH R"(, "parts": [{"movingDatas": [{"outCurve": 3}]}]})",
                 "parts[0].movingDatas[0].outCurve: expected a curve: {\"keys\": [[time, value, inTangent, "
                 "outTangent], ...]}"},
        BadLevel{R"({)" PATH R"(, "parts": {"template": "Wall"}})", "parts: expected an array"}),
    [](const auto& entry) { return Testing::CaseName(entry.index, entry.param.error); });

TEST(LevelLoading, ASyntaxErrorNamesTheFileAndWhereTheParserStopped) {
    Testing::LogCapture log;
    // The text breaks off inside the array. The parser words the details, so only the source name
    // at the start and the phrase "parse error" are checked.
    auto loaded = LevelDefinitionLoader::FromText(R"({"levelPath": [1, 2,)", Source);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.Error().rfind(std::string(Source) + ": ", 0), 0u) << loaded.Error();
    EXPECT_NE(loaded.Error().find("parse error"), std::string::npos) << loaded.Error();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST(LevelLoading, AMissingFileIsRefusedWithItsPath) {
    Testing::LogCapture log;
    auto loaded = LevelDefinitionLoader::FromFile("no/such/level.json");
    ASSERT_FALSE(loaded);
    // The path appears as it was passed in, relative and with forward slashes.
    EXPECT_EQ(loaded.Error(), "no/such/level.json: no such file");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);  // the caller that gives up logs it, once
}

TEST(LevelLoading, TheExamplePlatformsLoad) {
    const auto folder = std::filesystem::path(VARNEL_CONTENT_DIR) / "levels/examples";
    int count = 0;
    // Looks at the folder itself and not at subfolders, in no particular order, so nothing here
    // may depend on which file comes first.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json")
            continue;
        auto loaded = LevelDefinitionLoader::FromFile(entry.path());
        // Expected and not asserted, so one bad platform does not hide errors in the others.
        EXPECT_TRUE(loaded) << loaded.Error();
        ++count;
    }
    // Without a minimum, a folder that held no JSON files would pass with nothing loaded.
    EXPECT_GE(count, 2);
}

}  // namespace
