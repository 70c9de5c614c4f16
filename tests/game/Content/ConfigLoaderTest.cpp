/*
 * Checks that the physics and colour-propagation settings load from JSON, either from text given
 * directly or from the project's content files. A good document yields a config whose getters may
 * return values derived from the authored ones. A bad one yields an error made of the source name,
 * the path of the member and the reason, without an error in the log.
 */
#include "game/Content/ColorPropagationConfigLoader.h"
#include "game/Content/PhysicConfigLoader.h"

#include "support/LogCapture.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Passed to the loaders as the name of the document, and expected back at the start of each error.
constexpr const char* Source = "content/physics/tuning.json";

std::filesystem::path ContentFolder() {
    return std::filesystem::path(VARNEL_CONTENT_DIR);
}

TEST(PhysicConfigLoading, ReadsEveryMemberAndDerivesTheRest) {
    // fixedPrecision 2 splits each fixed step in two. Times counted in steps double, so
    // touchedLifeTime 25 becomes 50 and touchedEffectPrecede 5 becomes 10, while fixedTime 0.02
    // halves to 0.01 and playerDragOvertimeScale 0.05 to 0.025. maxSimulationDuration and
    // playerSolverIteration stay as authored.
    auto loaded = PhysicConfigLoader::FromText(R"({
        "fixedTime": 0.02, "fixedPrecision": 2, "minForce": 1.5, "maxForce": 30, "dragScale": 0.2,
        "maxVelocity": 25, "ballSize": 0.5, "explosionForce": 800, "explosionLifetime": 10,
        "explosionCurve": {"keys": [[0, 0, 0, 6], [1, 3, 0, 0]]}, "touchedLifeTime": 25,
        "touchedEffectPrecede": 5, "playerDragOvertime": [[0, 0.1], [10, 2]],
        "playerDragOvertimeScale": 0.05, "playerAngularDragOvertime": [[0, 0.4], [3, 5], [4, 12]],
        "maxSimulationDuration": 600, "playerSolverIteration": 12
    })",
                                               Source);
    ASSERT_TRUE(loaded) << loaded.Error();
    const PhysicConfig& config = loaded.Value();
    // The settings keep the authored values, such as fixedTime 0.02, whereas FixedTime() on the
    // config returns the derived 0.01.
    const PhysicConfigSettings s = config.Settings();
    EXPECT_FLOAT_EQ(s.fixedTime, 0.02f);
    EXPECT_FLOAT_EQ(s.minForce, 1.5f);
    EXPECT_FLOAT_EQ(s.dragScale, 0.2f);
    EXPECT_FLOAT_EQ(s.explosionForce, 800.0f);
    EXPECT_EQ(s.playerDragOvertime.Length(), 2u);
    EXPECT_EQ(s.playerAngularDragOvertime.Length(), 3u);
    EXPECT_FLOAT_EQ(config.MaxForce(), 30.0f);
    EXPECT_FLOAT_EQ(config.MaxVelocity(), 25.0f);
    EXPECT_EQ(config.BallScale(), glm::vec3(0.5f));
    // The radius comes from the explosion curve, whose last key has the value 3 at time 1.
    EXPECT_FLOAT_EQ(config.ExplosionRadius(), 3.0f);
    EXPECT_EQ(config.TouchedLifeTime(), 50);
    EXPECT_EQ(config.TouchedEffectPrecede(), 10);
    EXPECT_FLOAT_EQ(config.FixedTime(), 0.01f);
    EXPECT_FLOAT_EQ(config.PlayerDragOvertimeScale(), 0.025f);
    EXPECT_EQ(config.MaxSimulationDuration(), 600);
    EXPECT_EQ(config.PlayerSolverIteration(), 12);
}

TEST(PhysicConfigLoading, AbsentMembersKeepTheDefaultsOfANewAsset) {
    // explosionLifetime has to be given, because without it the document is refused; the other
    // members fall back to their defaults.
    auto loaded = PhysicConfigLoader::FromText(R"({"explosionLifetime": 4})", Source);
    ASSERT_TRUE(loaded) << loaded.Error();
    EXPECT_FLOAT_EQ(loaded.Value().FixedTime(), 0.02f);
    EXPECT_EQ(loaded.Value().PlayerSolverIteration(), 6);
}

// The error is written without the source name, which the test puts in front.
struct BadConfig {
    const char* document;
    const char* error;
};

class RefusedPhysicConfig : public testing::TestWithParam<BadConfig> {};

TEST_P(RefusedPhysicConfig, NamesTheFileAndTheMemberAndLeavesTheLogToTheCaller) {
    Testing::LogCapture log;
    auto loaded = PhysicConfigLoader::FromText(GetParam().document, Source);
    ASSERT_FALSE(loaded);
    // The whole text is compared, so a change to the wording of a message has to be made in the
    // cases too.
    EXPECT_EQ(loaded.Error(), std::string(Source) + ": " + GetParam().error);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);  // the caller that gives up logs it, once
}

// Cases about another member give a valid explosionLifetime, so that each document has one fault.
// 1e40 is a valid JSON number but too large for a float, hence "finite". In a curve key the fourth
// entry is the outgoing tangent, which is why "steep" is reported at [0][3]. The case name is
// built from the index as well as the error, since the first two cases share one error text.
INSTANTIATE_TEST_SUITE_P(
    Documents, RefusedPhysicConfig,
    testing::Values(
        BadConfig{"{}", "explosionLifetime: must be greater than 0"},
        BadConfig{R"({"explosionLifetime": -2})", "explosionLifetime: must be greater than 0"},
        BadConfig{R"({"explosionLifetime": 5, "fixedPrecision": 0})",
                  "fixedPrecision: must be greater than 0"},
        BadConfig{R"({"explosionLifetime": 5, "fixedTime": -0.02})", "fixedTime: must be greater than 0"},
        BadConfig{R"({"explosionLifetime": 5, "playerSolverIteration": 0})",
                  "playerSolverIteration: must be greater than 0"},
        BadConfig{R"({"explosionLifetime": 5, "maxForce": 1e40})", "maxForce: expected a finite number"},
        BadConfig{R"({"explosionLifetime": 5, "ballSize": true})", "ballSize: expected a number"},
        BadConfig{R"({"explosionLifetime": 5.5})", "explosionLifetime: expected an integer"},
        BadConfig{R"({"explosionLifetime": 5, "explosionCurve": {"points": []}})",
                  "explosionCurve.keys: missing"},
        BadConfig{R"({"explosionLifetime": 5, "playerDragOvertime": [[0, 1, 0, "steep"]]})",
                  "playerDragOvertime[0][3]: expected a number (or \"Infinity\"/\"-Infinity\")"},
        BadConfig{R"({"explosionLifetime": 5, "_fixedTime": 0.02})", "_fixedTime: unknown member"},
        BadConfig{"0.02", "expected an object"}),
    [](const auto& entry) { return Testing::CaseName(entry.index, entry.param.error); });

TEST(ColorPropagationLoading, ReadsEveryMember) {
    auto loaded = ColorPropagationConfigLoader::FromText(
        R"({"timing": 0.1, "playerPropagation": 0.3, "objectPropagation": 0.2, "minTouchedValue": 0.5,
            "highlightTiming": [0.4, 0.05]})",
        Source);
    ASSERT_TRUE(loaded) << loaded.Error();
    const ColorPropagationConfig& config = loaded.Value();
    EXPECT_FLOAT_EQ(config.Timing(), 0.1f);
    EXPECT_FLOAT_EQ(config.PlayerPropagation(), 0.3f);
    EXPECT_FLOAT_EQ(config.ObjectPropagation(), 0.2f);
    EXPECT_FLOAT_EQ(config.MinTouchedValue(), 0.5f);
    EXPECT_EQ(config.HighlightTiming(), glm::vec2(0.4f, 0.05f));
}

TEST(ColorPropagationLoading, RefusesABadMember) {
    Testing::LogCapture log;
    // A single number where a pair is expected: the list is refused as a whole, so the path has no
    // index.
    auto loaded = ColorPropagationConfigLoader::FromText(R"({"highlightTiming": [0.4]})", Source);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.Error(), std::string(Source) + ": highlightTiming: expected an array of 2 numbers");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// These files may be retuned, so the checks ask for sensible relations and not for exact numbers.
// The touched effect must start before the touched time has run out, hence the lifetime must be
// the larger of the two.
TEST(ShippedTuning, TheAuthoredAssetsLoad) {
    auto physics = PhysicConfigLoader::FromFile(ContentFolder() / "physics/physic-config.json");
    // Asserted and not merely expected, because the lines below read the value, which exists only
    // after a successful load.
    ASSERT_TRUE(physics) << physics.Error();
    EXPECT_GT(physics.Value().MaxForce(), 0.0f);
    EXPECT_GT(physics.Value().ExplosionRadius(), 0.0f);
    EXPECT_GT(physics.Value().TouchedLifeTime(), physics.Value().TouchedEffectPrecede());
    auto colours = ColorPropagationConfigLoader::FromFile(ContentFolder() / "physics/color-propagation.json");
    ASSERT_TRUE(colours) << colours.Error();
    EXPECT_GT(colours.Value().Timing(), 0.0f);
}

}  // namespace
