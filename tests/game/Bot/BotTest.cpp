/*
 * Checks the bot that plays the game by itself, from a single aimed shot up to whole recorded
 * runs. The BotTest cases feed Aim a hand-made view and turn the returned press and release back
 * into an impulse to judge direction and strength, or play a fixed shot through a real launcher.
 * The BotSessionTest cases load the game's own content and play a small platform with physics,
 * relying on a run being repeatable from its seed or its shots. ReplayFile carries those shots as
 * JSON, and the last test covers what its reader refuses and accepts.
 */
#include "game/Bot/Bot.h"
#include "game/Bot/BotSession.h"
#include "game/Bot/ReplayFile.h"

#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "game/Content/ColorPropagationConfigLoader.h"
#include "game/Content/LevelDefinitionLoader.h"
#include "game/Content/PhysicConfigLoader.h"
#include "game/Launcher/EventLauncherController.h"
#include "game/Level/LevelDefinition.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

const std::filesystem::path Content = VARNEL_CONTENT_DIR;

BotView ViewOf(std::vector<glm::vec3> targets) {
    BotView view;
    view.ball = {0.0f, 0.25f, -6.0f};
    view.targets = std::move(targets);
    view.dragScale = 0.06f;
    view.minForce = 1.5f;
    view.maxForce = 15.0f;
    // A pixel is worth about 1.11 reference units across but about 0.47 up, so angles and lengths
    // mean nothing until a drag is scaled by this.
    view.referencePerPixel = {800.0f / 720.0f, 600.0f / 1280.0f};
    return view;
}

// The impulse the ball would get from a shot: the slingshot rule on reference units.
glm::vec2 ImpulseOf(const BotShot& shot, const BotView& view) {
    // Press minus release, as the ball flies against the pull. Dragging from (360, 700) to (360,
    // 300) is 400 pixels, 187.5 reference units, and an impulse of 11.25 straight ahead, inside
    // the range of 1.5 to 15.
    return (shot.press - shot.release) * view.referencePerPixel * view.dragScale;
}

float AngleBetween(glm::vec2 a, glm::vec2 b) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN, hence the clamp. Neither vector may have zero length, as it could not be normalised.
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

TEST(BotTest, SameSeedSameShotsOtherSeedOtherShots) {
    const BotView view = ViewOf({{0, 0.5f, 3}, {2, 0.5f, 4}, {-3, 0.5f, 5}});
    // A new Bot per call restarts the random sequence, so equal seeds can be compared from the
    // first shot on. Twenty shots also give two seeds ample room to differ.
    auto shots = [&](std::uint64_t seed) {
        BotSettings settings;
        settings.seed = seed;
        Bot bot(settings);
        std::vector<glm::vec2> out;
        for (int i = 0; i < 20; ++i)
            out.push_back(bot.Aim(view)->release);
        return out;
    };
    EXPECT_EQ(shots(7), shots(7));
    EXPECT_NE(shots(7), shots(8));
}

TEST(BotTest, ShotsSpreadAroundTheTargetWithinTheSettings) {
    const glm::vec3 target(0.0f, 0.5f, 4.0f);
    const BotView view = ViewOf({target});
    BotSettings settings;
    settings.seed = 3;
    Bot bot(settings);
    float largestTurn = 0.0f;
    // Starts at infinity so that the first shot replaces it; the two maxima start at 0 for the
    // same reason.
    float smallest = INFINITY;
    float largest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const BotShot shot = *bot.Aim(view);
        const glm::vec2 impulse = ImpulseOf(shot, view);
        // The ground plane maps to the screen plane: world x to x and world z to y, with height
        // left out. Here the target lies at (0, 10) from the ball.
        const float turn = AngleBetween(impulse, {target.x - view.ball.x, target.z - view.ball.z});
        largestTurn = std::max(largestTurn, turn);
        smallest = std::min(smallest, glm::length(impulse));
        largest = std::max(largest, glm::length(impulse));
        // A person's finger stays on the screen.
        EXPECT_GE(shot.release.x, 0.0f);
        EXPECT_GE(shot.release.y, 0.0f);
        EXPECT_LE(shot.release.x, view.screenSize.x);
        EXPECT_LE(shot.release.y, view.screenSize.y);
    }
    // The upper bounds carry a small allowance for float rounding. The lower ones prove real
    // variation: among 200 shots, at least one must turn by more than half the spread, and the
    // strengths must differ by more than 0.5.
    EXPECT_LE(largestTurn, settings.angleSpread + 0.01f);
    EXPECT_GT(largestTurn, settings.angleSpread * 0.5f);  // it does not play perfectly
    EXPECT_LE(largest, view.maxForce + 1e-3f);
    EXPECT_GE(smallest, view.minForce);
    EXPECT_GT(largest - smallest, 0.5f);
}

TEST(BotTest, OnCollectiblesAimsAlongTheLineThatSweepsMost) {
    // One coin close by off to the side, three in a row straight ahead.
    BotView view = ViewOf({{-2.0f, 0.4f, -4.0f}, {0.0f, 0.4f, 0.0f}, {0.0f, 0.4f, 3.0f}, {0.0f, 0.4f, 6.0f}});
    // The side coin is nearest, at 2 across and 2 ahead of the ball, but its line holds one coin;
    // the line straight ahead holds three, at 6, 9 and 12 units.
    view.collectibles = true;
    BotSettings settings;
    // No random turn, so the direction can be held to a hundredth of a degree.
    settings.angleSpread = 0.0f;
    Bot bot(settings);
    for (int i = 0; i < 10; ++i) {
        const BotShot shot = *bot.Aim(view);
        // The expected target is the farthest coin of the row, not the first one the ball meets.
        EXPECT_EQ(shot.target, glm::vec3(0.0f, 0.4f, 6.0f));
        EXPECT_LT(AngleBetween(ImpulseOf(shot, view), {0.0f, 1.0f}), 0.01f);
    }
}

TEST(BotTest, NothingToAimAtGivesNoShot) {
    Bot bot;
    // Aim returns an empty optional without targets. The other tests dereference it directly
    // because their views have some.
    EXPECT_FALSE(bot.Aim(ViewOf({})).has_value());
}

TEST(BotTest, PlaysPressDragsAndReleaseThroughTheLauncher) {
    // The launcher's conversion from pixels is tested at a known resolution. The screen is global
    // state, which is why it is reset at the end.
    Engine::Screen::SetResolution(720, 1280);
    Engine::Scene scene("bot");
    auto& launcher = scene.CreateGameObject("Launcher").AddComponent<EventLauncherController>();
    std::vector<LaunchData> records;
    launcher.AddListener([&](const LaunchData& d) { records.push_back(d); });
    BotSettings settings;
    settings.dragEvents = 3;
    Bot bot(settings);
    const BotShot shot{{360.0f, 700.0f}, {300.0f, 300.0f}, {}};
    bot.Play(shot, launcher);
    // One press, three drags from dragEvents, and one release.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_TRUE(records.front().IsStart());
    EXPECT_TRUE(records.back().IsEnd());
    // Records carry converted positions, not pixels. Asking the launcher for the expected value
    // keeps the test independent of the conversion formula.
    EXPECT_EQ(records.back().CurrentPosition(), launcher.TransformPosition(shot.release));
    // The final record still knows where the drag began.
    EXPECT_EQ(records.back().StartPosition(), launcher.TransformPosition(shot.press));
    Engine::Screen::Reset();
}

// A headless session over the authored templates and tuning, on a small tower platform.
class BotSessionTest : public testing::Test {
protected:
    void SetUp() override {
        auto physics = PhysicConfigLoader::FromFile(Content / "physics/physic-config.json");
        auto colors = ColorPropagationConfigLoader::FromFile(Content / "physics/color-propagation.json");
        auto templates = TemplateLibrary::FromDirectory(Content / "templates");
        // An ASSERT that fails in SetUp keeps the test body from running, so the tests can use
        // session and platform without checking them.
        ASSERT_TRUE(physics && colors && templates);
        session = std::make_unique<BotSession>(physics.Value(), colors.Value(), templates.Value());
        // Two boxes stacked straight ahead of the spawn point and a third behind them to the side,
        // so clearing takes more than touching one object.
        auto level = LevelDefinitionLoader::FromText(R"({
            "name": "bot-tower", "spawnPosition": [0, 0, -6], "physicAreaSize": [16, 14, 24],
            "levelPath": [[-5, 0, -9], [5, 0, -9], [5, 0, 9], [-5, 0, 9]],
            "objects": [{"template": "Box", "position": [0, 0.5, 3]}, {"template": "Box", "position": [0, 1.51, 3]},
                        {"template": "Box", "position": [1.5, 0.5, 5]}]})",
                                                     "bot-tower.json");
        ASSERT_TRUE(level) << level.Error();
        platform = std::make_shared<LevelDefinition>(level.Value());
    }

    // Six balls and a fresh bot per call, but the same session. Comparing two calls therefore also
    // shows that nothing from the first run leaks into the second.
    RunResult PlaySeed(std::uint64_t seed) {
        BotSettings settings;
        settings.seed = seed;
        Bot bot(settings);
        return session->Play(platform, 6, bot);
    }

    std::unique_ptr<BotSession> session;
    std::shared_ptr<LevelDefinition> platform;
};

TEST_F(BotSessionTest, ClearsASimplePlatformWithRealPhysics) {
    const RunResult result = PlaySeed(1);
    EXPECT_TRUE(result.cleared);
    EXPECT_FALSE(result.bonus);
    EXPECT_GE(result.ballsUsed, 1);
    // Each ball used must have left exactly one recorded shot.
    EXPECT_EQ(result.ballsUsed, static_cast<int>(result.shots.size()));
    EXPECT_GT(result.score, 0);
    // Without this, the loop below would pass on an empty list.
    ASSERT_FALSE(result.stepsPerShot.empty());
    for (int steps : result.stepsPerShot)
        EXPECT_LE(steps, session->Physics().MaxSimulationDuration());
    // The length test comes first because size() - strlen(what) would wrap around for a shorter
    // event. It also demands some text before the ending: " complete" has 9 characters, so an
    // event needs at least 10.
    const auto ends = [](const std::string& event, const char* what) {
        return event.size() > std::strlen(what) &&
               event.compare(event.size() - std::strlen(what), std::string::npos, what) == 0;
    };
    EXPECT_TRUE(std::any_of(result.events.begin(), result.events.end(),
                            [&](const std::string& e) { return ends(e, " complete"); }));
    EXPECT_FALSE(std::any_of(result.events.begin(), result.events.end(),
                             [&](const std::string& e) { return ends(e, " failed"); }));
}

TEST_F(BotSessionTest, SameSeedPlaysTheSameRun) {
    const RunResult first = PlaySeed(42);
    const RunResult second = PlaySeed(42);
    EXPECT_EQ(first.events, second.events);
    // Equal lengths are needed before both lists are read with one index.
    ASSERT_EQ(first.shots.size(), second.shots.size());
    for (std::size_t i = 0; i < first.shots.size(); ++i) {
        EXPECT_EQ(first.shots[i].step, second.shots[i].step);
        // Compared exactly, without tolerance: the same seed must give the same bits, not merely a
        // similar shot.
        EXPECT_EQ(first.shots[i].release, second.shots[i].release);
    }
}

TEST_F(BotSessionTest, AReplayFileReplaysTheRecordedRun) {
    const RunResult played = PlaySeed(5);
    ReplayFile file;
    file.platform = "bot-tower";
    file.seed = 5;
    file.balls = 6;
    file.shots = played.shots;
    // The shots go through text and back, so a coordinate that lost precision in the JSON could
    // change the physics and show up as different events.
    auto read = ReplayFile::FromText(file.ToJson(), "replay.json");
    ASSERT_TRUE(read) << read.Error();
    // No seed is passed: a replay depends on the recorded shots and the ball count alone.
    const RunResult replayed = session->Replay(platform, read.Value().balls, read.Value().shots);
    EXPECT_EQ(replayed.events, played.events);
    EXPECT_EQ(replayed.score, played.score);
    EXPECT_EQ(replayed.cleared, played.cleared);
    // Twice the same file, the same output.
    EXPECT_EQ(session->Replay(platform, 6, read.Value().shots).events, replayed.events);
}

TEST(ReplayFileTest, RefusesBadFilesNamingTheMember) {
    // error is a fragment that has to occur somewhere in the message, so the wording around it is
    // free to change.
    struct Case {
        const char* text;
        const char* error;
    };
    // The version, seed, balls and platform cases also leave out shots; the error must name the
    // listed member all the same. Steps have to increase strictly, so 5 followed by 5 is refused,
    // and the message gives the index of the second shot.
    const Case cases[] = {
        {R"({"version": 1, "platform": "a", "seed": "1", "balls": 3, "shots": [], "extra": 0})", "extra"},
        {R"({"version": 2, "platform": "a", "seed": "1", "balls": 3})", "version: unsupported"},
        {R"({"version": 1, "platform": "a", "seed": "x1", "balls": 3})", "seed: expected a decimal"},
        {R"({"version": 1, "platform": "a", "seed": "1", "balls": 0})", "balls: must be"},
        {R"({"version": 1, "platform": "a", "seed": "1", "balls": 3,
             "shots": [{"step": 5, "press": [0, 0], "release": [1, 1]}, {"step": 5, "press": [0, 0], "release": [1, 1]}]})",
         "shots[1].step: steps must increase"},
        {R"({"version": 1, "platform": "a", "seed": "1", "balls": 3, "shots": [{"step": -1, "press": [0, 0], "release": [1, 1]}]})",
         "shots[0].step"},
        {R"({"version": 1, "seed": "1", "balls": 3})", "platform: missing"},
    };
    for (const Case& c : cases) {
        Testing::LogCapture log;
        auto result = ReplayFile::FromText(c.text, "r.json");
        ASSERT_FALSE(result) << c.text;
        EXPECT_NE(result.Error().find(c.error), std::string::npos) << result.Error();
    }
    // The seed is the largest 64-bit unsigned value, 2^64 - 1, and is written as a string: a
    // double is exact for whole numbers up to 2^53 only, so reading it as one would alter it.
    auto good =
        ReplayFile::FromText(R"({"version": 1, "platform": "a/b", "seed": "18446744073709551615", "balls": 3,
        "screen": [720, 1280], "shots": [{"step": 12, "press": [360, 700], "release": [300, 400.5]}]})",
                             "r.json");
    ASSERT_TRUE(good) << good.Error();
    EXPECT_EQ(good.Value().seed, 18446744073709551615ull);
    // 400.5 has an exact float form, so plain equality is enough to show that fractions of a pixel
    // survive.
    EXPECT_EQ(good.Value().shots[0].release, glm::vec2(300.0f, 400.5f));
}

}  // namespace
