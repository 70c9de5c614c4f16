/*
 * Template JSON is loaded, checked, and built into pieces held by a scene's template registry.
 * FromText or FromDirectory gives either a set of definitions or an error text with file name and
 * member path; Build then turns an accepted set into game objects, which the tests look up by name
 * and inspect by component. Loading and building are separate steps, so rules about bad input are
 * tested without a scene. Behaviours come from a registry, and a test that adds its own passes the
 * same registry to both steps.
 */
#include "game/Content/TemplateLibrary.h"

#include "engine/core/LayerRegistry.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/backend/Material.h"
#include "game/Level/ColorPropagationConfig.h"
#include "game/Level/PhysicConfig.h"
#include "game/Objects/ColorPropagation.h"
#include "game/Objects/ContinuousBoosterZone.h"
#include "game/Objects/MovingPart.h"
#include "game/Objects/ObjectCollision.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/SceneTemplateSettings.h"
#include "game/Runtime/TemplateRegistry.h"
#include "game/Walls/WallMeshGeneration.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Each bad text must be refused with an error that contains the expected fragment. Most fragments
// leave out the file name, so only the first and the last case pin that it is reported.
TEST(TemplateLibraryTest, RefusesBadTemplatesNamingFileAndMember) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Paths count templates from zero, so the second "A" is reported at templates[1].name. The
    // combination cases are valid member by member and fail only together: a box collider and a
    // boosterZone are each accepted, but the zone also needs the collider to be a trigger. The
    // last text is cut off in the middle of the array, so there is no member to name and only the
    // file is expected.
    const Case cases[] = {
        {R"({"templates": [{"name": "A", "colour": 1}]})", "t.json: templates[0].colour: unknown member"},
        {R"({"templates": [{"layer": "Object"}]})", "templates[0].name: missing"},
        {R"({"templates": [{"name": "A", "collider": {"shape": "cone"}}]})",
         "templates[0].collider.shape: unknown value"},
        {R"({"templates": [{"name": "A", "collider": {"shape": "box", "size": [1, 0, 1]}}]})",
         "templates[0].collider.size"},
        {R"({"templates": [{"name": "A", "collider": {"shape": "box"}, "body": {"mass": 0}}]})",
         "templates[0].body.mass: must be > 0"},
        {R"({"templates": [{"name": "A", "collider": {"shape": "box"}, "boosterZone": {}}]})",
         "a zone needs a trigger collider"},
        {R"({"templates": [{"name": "A", "collider": {"shape": "box"}, "movingPart": true}]})",
         "a mover needs a kinematic body"},
        {R"({"templates": [{"name": "A", "collider": {"shape": "mesh"}}]})", "needs \"wallMesh\""},
        {R"({"templates": [{"name": "A", "objectCollision": {"type": "Explosion"}}]})",
         "a level object needs a collider"},
        {R"({"templates": [{"name": "A", "collider": {"shape": "box"}, "objectCollision": {"type": "Boom"}}]})",
         "objectCollision.type: unknown value"},
        {R"({"templates": [{"name": "A"}, {"name": "A"}]})", "templates[1].name: \"A\" is defined twice"},
        {R"({"scene": {"explosionPoolSize": 0}})", "scene.explosionPoolSize"},
        {R"({"templates": [)", "t.json"},
    };
    for (const Case& c : cases) {
        Testing::LogCapture log;
        auto result = TemplateLibrary::FromText(c.text, "t.json");
        // Error() is read only after this check, because an accepted text has no error to show. An
        // assertion also leaves the whole test, so the cases after a wrongly accepted text do not
        // run.
        ASSERT_FALSE(result) << c.text;
        EXPECT_NE(result.Error().find(c.error), std::string::npos) << result.Error();
    }
}

// GoogleTest makes a new fixture object for each test, so pieces built by one test are not in the
// registry that the next one searches.
class TemplateBuildTest : public testing::Test {
protected:
    PhysicConfig physics;
    ColorPropagationConfig colors;
    // Must stay below physics and colors: members are initialized in declaration order, and the
    // scene is constructed from both.
    GameScene scene{physics, colors};
};

// A behaviour of a test's own: a spin speed that must not be negative.
class Spin : public Engine::ComponentT<Spin> {
public:
    explicit Spin(float perSecond) : speed(perSecond) {}
    float speed;
};

BehaviourEntry SpinBehaviour() {
    using Engine::JsonReader;
    return MakeBehaviour<float>(
        "spin",
        [](JsonReader& reader, const JsonReader::Json& node, const std::string& path, float& speed) {
            return reader.Parse(node, path, speed);
        },
        [](float speed, BehaviourBuild& build) { build.object.AddComponent<Spin>(speed); },
        [](JsonReader& reader, const TemplateDefinition&, float speed, const std::string& path) {
            // Zero passes. Fail runs only for a refused speed, and Member appends the key to the
            // template's path, so templates[0] becomes templates[0].spin in the error.
            return speed >= 0.0f || reader.Fail(JsonReader::Member(path, "spin"), "must be >= 0");
        });
}

TEST(TemplateLibraryTest, ARegisteredBehaviourIsReadCheckedAndBuilt) {
    BehaviourRegistry registry;
    RegisterBuiltInBehaviours(registry);
    ASSERT_TRUE(registry.Register(SpinBehaviour()));
    {
        // The block ends this capture before the next one begins, so the two are not alive
        // together.
        Testing::LogCapture log;
        // The refused second entry must leave the first one usable, since the same registry loads
        // and builds the piece further down.
        EXPECT_FALSE(registry.Register(SpinBehaviour()));  // a key is taken once
        EXPECT_FALSE(registry.Register(BehaviourEntry{"turn", {}, {}, {}}));
    }
    const char* text = R"({"templates": [{"name": "Top", "collider": {"shape": "box"}, "spin": 2.5}]})";
    Testing::LogCapture log;
    // No registry is passed here, so "spin" is not a known key. The same text is accepted below
    // once the registry is given, which shows that the registration alone makes the difference.
    auto unknown = TemplateLibrary::FromText(text, "t.json");
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.Error().find("templates[0].spin: unknown member"), std::string::npos)
        << unknown.Error();
    // There is no collider in this text, so the negative speed is the only thing left to refuse.
    auto negative =
        TemplateLibrary::FromText(R"({"templates": [{"name": "Top", "spin": -1}]})", "t.json", registry);
    ASSERT_FALSE(negative);
    EXPECT_NE(negative.Error().find("templates[0].spin: must be >= 0"), std::string::npos)
        << negative.Error();

    auto set = TemplateLibrary::FromText(text, "t.json", registry);
    ASSERT_TRUE(set) << set.Error();
    PhysicConfig physics;
    ColorPropagationConfig colors;
    GameScene scene{physics, colors};
    // Build needs the registry the set was loaded with, because the function that adds Spin lives
    // in its entry.
    TemplateLibrary::Build(set.Value(), scene, physics, colors, registry);
    const auto* spin = scene.Templates().Find("Top")->GetComponent<Spin>();
    ASSERT_NE(spin, nullptr);
    EXPECT_FLOAT_EQ(spin->speed, 2.5f);
}

// A flag set to false leaves its behaviour off the piece, with the combinations it would need.
TEST_F(TemplateBuildTest, AFlagSetToFalseIsNotOnThePiece) {
    // With "movingPart": true this text would be refused, since a mover needs a kinematic body and
    // there is none here. Loading it therefore shows that a false flag skips the combination check
    // as well.
    auto set = TemplateLibrary::FromText(
        R"({"templates": [{"name": "Still", "collider": {"shape": "box"}, "movingPart": false, "colorPropagation": false}]})",
        "t.json");
    ASSERT_TRUE(set) << set.Error();
    // Asked before Build, so the flag is already dropped from the definition at load and not
    // merely passed over when the piece is made.
    EXPECT_FALSE(set.Value().templates[0].Has("movingPart"));
    TemplateLibrary::Build(set.Value(), scene, physics, colors);
    const Engine::GameObject* still = scene.Templates().Find("Still");
    EXPECT_EQ(still->GetComponent<MovingPart>(), nullptr);
    EXPECT_EQ(still->GetComponent<ColorPropagation>(), nullptr);
}

// Names must be unique across a whole directory, not just inside one file. Each file here is valid
// when taken alone.
TEST(TemplateLibraryTest, TwoFilesMayNotDefineOneName) {
    const auto dir = std::filesystem::temp_directory_path() / "varnel-template-library-test";
    // Clears what an earlier run may have left, for instance after a failed assertion skipped the
    // cleanup at the end. Removing a path that does not exist is not an error.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before the directory is read.
    std::ofstream(dir / "a.json") << R"({"templates": [{"name": "Box"}]})";
    std::ofstream(dir / "b.json") << R"({"templates": [{"name": "Box"}]})";
    Testing::LogCapture log;
    auto result = TemplateLibrary::FromDirectory(dir);
    ASSERT_FALSE(result);
    // The error blames b.json, so a.json has to be taken first. The index is 0 because templates
    // are counted within their own file.
    EXPECT_NE(result.Error().find("b.json: templates[0].name: \"Box\" is already defined"), std::string::npos)
        << result.Error();
    std::filesystem::remove_all(dir);
}

TEST_F(TemplateBuildTest, BuildsThePiecesTheRuntimeLooksFor) {
    // Each piece meets a combination rule from the table of refusals: the barrel's objectCollision
    // has a collider, the mesh collider has wallMesh, the booster's box is a trigger and the
    // mover's body is kinematic.
    auto set = TemplateLibrary::FromText(R"({"templates": [
        {"name": "Barrel", "layer": "Object", "tag": "Barrel",
         "collider": {"shape": "cylinder", "radius": 0.4, "height": 1, "material": {"friction": 0.2}},
         "body": {"mass": 2}, "look": {"mesh": "cylinder", "color": "#FF0000"},
         "objectCollision": {"type": "Explosion", "canBeIgnore": true}, "colorPropagation": true},
        {"name": "Wall", "collider": {"shape": "mesh"}, "wallMesh": true, "touchedColor": {"delay": 0.5}},
        {"name": "Booster", "collider": {"shape": "box", "trigger": true},
         "boosterZone": {"player": {"force": 2}}},
        {"name": "Mover", "collider": {"shape": "box"}, "body": {"isKinematic": true}, "movingPart": true}],
        "scene": {"ballRadius": 0.3}})",
                                         "t.json");
    ASSERT_TRUE(set) << set.Error();
    TemplateLibrary::Build(set.Value(), scene, physics, colors);
    // An exact count, so Build may not add pieces of its own to a fresh scene.
    EXPECT_EQ(scene.Templates().Count(), 4u);

    const Engine::GameObject* barrel = scene.Templates().Find("Barrel");
    ASSERT_NE(barrel, nullptr);
    // The text gives the layer by name while the object holds the number, so the expected name is
    // looked up in the same shared registry.
    EXPECT_EQ(barrel->Layer(), Engine::LayerRegistry::Shared().NameToLayer(GameScene::ObjectLayer));
    EXPECT_TRUE(barrel->CompareTag("Barrel"));
    const auto* cylinder = barrel->GetComponent<Engine::CylinderCollider>();
    ASSERT_NE(cylinder, nullptr);
    EXPECT_FLOAT_EQ(cylinder->Radius(), 0.4f);
    const auto* oc = barrel->GetComponent<ObjectCollision>();
    ASSERT_NE(oc, nullptr);
    EXPECT_EQ(oc->ContactType(), ObjectCollision::Type::Explosion);
    EXPECT_TRUE(oc->CanBeIgnore());
    EXPECT_NE(barrel->GetComponent<ColorPropagation>(), nullptr);
    EXPECT_NE(barrel->GetComponent<Engine::Rigidbody>(), nullptr);
    EXPECT_EQ(barrel->GetComponent<Engine::MeshRenderer>()->Material(), "cylinder");

    const Engine::GameObject* wall = scene.Templates().Find("Wall");
    EXPECT_NE(wall->GetComponent<WallMeshGeneration>(), nullptr);
    EXPECT_NE(wall->GetComponent<Engine::MeshCollider>(), nullptr);
    // Wall has no objectCollision in its text, so the component must be absent rather than added
    // with default values.
    EXPECT_EQ(wall->GetComponent<ObjectCollision>(), nullptr);
    EXPECT_NE(scene.Templates().Find("Booster")->GetComponent<ContinuousBoosterZone>(), nullptr);
    EXPECT_NE(scene.Templates().Find("Mover")->GetComponent<MovingPart>(), nullptr);

    GameSceneSettings settings;
    // Scene values do not pass through Build; they are copied onto the settings by this separate
    // call.
    ApplySceneTemplate(set.Value().scene, settings);
    EXPECT_FLOAT_EQ(settings.ballRadius, 0.3f);
}

// The visible mesh must fill the same space as the collider, whatever mesh the look names.
TEST_F(TemplateBuildTest, APieceLooksAsLargeAsItCollides) {
    // Extents are half sizes: the plank's [3, 0.3, 0.8] gives 1.5, 0.15, 0.4, and its center at y
    // 0.15 puts the underside at 0. The barrel's radius 0.4 and height 1 give 0.4, 0.5, 0.4. Its
    // color has a fourth pair of digits, 80, which makes it transparent, while the six-digit color
    // stays opaque.
    auto set = TemplateLibrary::FromText(R"({"templates": [
        {"name": "Plank", "collider": {"shape": "box", "size": [3, 0.3, 0.8], "center": [0, 0.15, 0]},
         "look": {"mesh": "plank-look", "color": "#336699"}},
        {"name": "Barrel", "collider": {"shape": "cylinder", "radius": 0.4, "height": 1},
         "look": {"mesh": "barrel-look", "color": "#FF000080"}}]})",
                                         "t.json");
    ASSERT_TRUE(set) << set.Error();
    TemplateLibrary::Build(set.Value(), scene, physics, colors);

    struct Case {
        const char* name;
        glm::vec3 center;
        glm::vec3 extents;
        bool transparent;
    };
    for (const Case& c : {Case{"Plank", {0, 0.15f, 0}, {1.5f, 0.15f, 0.4f}, false},
                          Case{"Barrel", {0, 0, 0}, {0.4f, 0.5f, 0.4f}, true}}) {
        SCOPED_TRACE(c.name);
        const Engine::GameObject* piece = scene.Templates().Find(c.name);
        ASSERT_NE(piece, nullptr);
        const auto* filter = piece->GetComponent<Engine::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        // The bounds are read through this pointer on the next line, so a missing mesh has to end
        // the test here.
        ASSERT_NE(filter->SharedMesh(), nullptr);
        const Engine::Bounds& bounds = filter->SharedMesh()->bounds;
        // Compared axis by axis within 1e-4, because halving and scaling floats need not give the
        // exact decimals.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bounds.center[axis], c.center[axis], 1e-4f);
            EXPECT_NEAR(bounds.extents[axis], c.extents[axis], 1e-4f);
        }
        // The renderer draws an unregistered material grey: the look registers its own.
        const Engine::Material* material =
            Engine::MaterialLibrary::Shared().Find(piece->GetComponent<Engine::MeshRenderer>()->Material());
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->transparent, c.transparent);
    }
}

TEST(TemplateLibraryTest, TheAuthoredTemplatesLoad) {
    const auto dir = std::filesystem::path(VARNEL_CONTENT_DIR) / "templates";
    // Must exist before the load, or the lines checked at the end would not be captured.
    Testing::LogCapture log;
    auto set = TemplateLibrary::FromDirectory(dir);
    ASSERT_TRUE(set) << set.Error();
    // A lower bound on the content: further templates pass, but removing or renaming one of these
    // fails. Every missing name is reported in one run, since the expectation does not stop the
    // loop.
    for (const char* name :
         {"Box",         "HeavyBox",     "LightBox",        "Plank",      "Column",
          "Cylinder",    "Sphere",       "ExplosiveBarrel", "Mine",       "SleepingBox",
          "Decoration",  "StraightWall", "CurvedWall",      "BounceWall", "AccelerationZone",
          "BoosterZone", "Slider",       "Swinger",         "Spinner",    "Coin"})
        EXPECT_NE(set.Value().Find(name), nullptr) << name;
    // A load that succeeds but logs something still fails, so the authored files have to load
    // silently.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
