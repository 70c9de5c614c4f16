// The shipped content as the designers' tools see it: it validates clean, the validator finds
// seeded faults, the bot clears the first level, and a recorded run replays identically.

#include "Simulator.h"
#include "Validator.h"

#include "game/Bot/ReplayFile.h"
#include "game/Content/TemplateLibrary.h"
#include "game/Level/LevelDefinition.h"
#include "game/Scene/ContentBundle.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The tests below take the real content from this folder. Tests that need to change a file do so
// in a temporary copy, never here.
const fs::path Content = VARNEL_CONTENT_DIR;

// A file that cannot be opened gives an empty string, because the stream is not checked. A wrong
// path in a fault case therefore shows up in Replace, which does not find its fragment.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the validator reads the file.
    std::ofstream(file, std::ios::trunc) << text;
}

// Replaces the first occurrence and leaves later ones alone. A fragment that is missing fails the
// test, so a change to the shipped content cannot quietly turn a seeded fault into an untouched
// file.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The failed expectation does not stop the test, and replace() at npos would throw, so the
    // text is returned as it came.
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(ContentTest, TheShippedContentValidatesClean) {
    Testing::LogCapture log;
    const auto problems = Validator::Validate(Content);
    // Adds one failure for each problem, so a single run lists them all instead of stopping at the
    // first.
    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
}

// A copy of the content with one fault seeded per case.
class ValidatorFaults : public testing::Test {
protected:
    void SetUp() override {
        // The process id gives each test process a folder of its own when several run at the same
        // time.
        root = fs::temp_directory_path() / ("varnel-content-test-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // The target already exists, so the contents of the folder land directly under root. The
        // cases rely on this when they append paths such as levels/catalogue.json to root.
        fs::copy(Content, root, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

// Seeds a fault, validates the whole copy, looks for the expected text and puts the original back.
// The copy therefore holds one fault at a time, and the order of the cases does not matter.
TEST_F(ValidatorFaults, EachFaultIsOneLineNamingFileAndMember) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    // The fragment in from has to match the shipped file character for character, spacing
    // included, so editing one of these files may mean editing its cases as well. The index in an
    // expected message, such as objects[5], is the place of the piece in its list and shifts when
    // pieces are inserted before it.
    const Case cases[] = {
        {"levels/towers/towers-1.json", R"({"template": "Box", "position": [-0.55, 0.5, 3]})",
         R"({"template": "Bxo", "position": [-0.55, 0.5, 3]})",
         "towers-1.json: objects[0].template: unknown template"},
        {"levels/towers/towers-1.json", R"({"template": "Box", "position": [-0.55, 0.5, 3]})",
         R"({"template": "Box", "position": [-0.55, 0.5, 30]})",
         "towers-1.json: objects[0].position: outside the play area"},
        {"levels/towers/towers-1.json", R"({"template": "Box", "position": [-0.55, 0.5, 3]})",
         R"({"template": "Box", "position": [-0.55, -0.5, 3]})", "towers-1.json: objects[0].position"},
        {"levels/towers/towers-1.json", R"({"template": "Box", "position": [-0.55, 0.5, 3]})",
         R"({"template": "Coin", "position": [-0.55, 0.5, 3]})",
         "objects[0].template: \"Coin\" is not a level object"},
        {"levels/bonus/coin-lane.json", R"("objects": [])",
         R"("objects": [{"template": "Box", "position": [0, 0.5, 0]}])",
         "coin-lane.json: objects: a bonus platform has no level objects"},
        {"levels/catalogue.json", R"({"levelBounds": [28, -1])", R"({"levelBounds": [28, 20])",
         "catalogue.json: pools[4].levelBounds: serves no level"},
        {"levels/catalogue.json", R"("towers/towers-1")", R"("towers/nowhere")", "nowhere.json"},
        {"levels/towers/towers-1.json", R"("levelPath": [[-4.5, 0, -9.0], [4.5, 0, -9.0])",
         R"("levelPath": [[-4.5, 0, -9.0], [4.5, 0, 9.0], [4.5, 0, -9.0])", "towers-1.json: levelPath"},
        {"templates/objects.json", R"("mass": 1.0})", R"("mass": -1.0})",
         "objects.json: templates[0].body.mass"},
        // A sphere pushed half into the curved wall, and a box standing across it.
        {"levels/spheres/spheres-3.json", R"({"template": "Sphere", "position": [2.2, 0.5, 5.5]})",
         R"({"template": "Sphere", "position": [3.4, 0.5, 4.6]})",
         "spheres-3.json: objects[5].position: inside the wall parts[0] at spawn"},
        {"levels/spheres/spheres-3.json", R"({"template": "Sphere", "position": [2.2, 0.5, 5.5]})",
         R"({"template": "Box", "position": [0, 0.5, 7.7]})",
         "spheres-3.json: objects[5].position: inside the wall parts[0] at spawn"},
        // Platforms the catalogue does not list are checked too.
        {"levels/examples/ring-wall.json", R"("physicAreaSize": [16, 10, 22])",
         R"("physicAreaSize": [1.2, 1, 1.2])", "ring-wall.json: objects[0].position: outside the play area"},
    };
    for (const Case& c : cases) {
        const fs::path file = root / c.file;
        const std::string original = Read(file);
        Write(file, Replace(original, c.from, c.to));
        Testing::LogCapture log;
        const auto problems = Validator::Validate(root);
        // The expected text may be a part of any of the problems, so a fault that also upsets
        // another check still passes. The message operands are evaluated only on failure, where
        // the empty() test keeps front() from being called on an empty list.
        EXPECT_TRUE(
            std::any_of(problems.begin(), problems.end(),
                        [&](const std::string& p) { return p.find(c.expected) != std::string::npos; }))
            << c.expected << "\n got " << problems.size() << " problems"
            << (problems.empty() ? std::string() : ", first: " + problems.front());
        // Without this the next case would start from a copy that still holds this fault.
        Write(file, original);
    }
    // Shows that each restore worked, and that the problems found above came from the seeded
    // faults.
    EXPECT_TRUE(Validator::Validate(root).empty());
}

TEST_F(ValidatorFaults, PiecesBesideAWallOrInsideItsRingAreNoProblem) {
    // Resting against the wall's inner face, and standing just outside its end.
    const fs::path file = root / "levels/spheres/spheres-3.json";
    // Counterpart of the wall cases above: a sphere at x 3.4, z 4.6 is refused there, while one at
    // x 2.54, z 4.5 has to pass here. Moving the wall in this platform affects both tests.
    std::string text = Replace(Read(file), R"({"template": "Sphere", "position": [2.2, 0.5, 5.5]})",
                               R"({"template": "Sphere", "position": [2.54, 0.5, 4.5]})");
    // Works on the text already changed, so both pieces are in the file for the one validation.
    // The box keeps the x of 0 of the refused one but stands at z 5.2 instead of 7.7.
    text = Replace(text, R"({"template": "Sphere", "position": [-1.575, 0.5, 4.0]})",
                   R"({"template": "Box", "position": [0, 0.5, 5.2]})");
    Write(file, text);
    Testing::LogCapture log;
    const auto problems = Validator::Validate(root);
    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
}

TEST_F(ValidatorFaults, APoolLeavingLevelsUnservedIsAProblem) {
    const fs::path file = root / "levels/catalogue.json";
    // The shipped upper bound of -1 is accepted although it is below 28, whereas the fault case
    // with [28, 20] serves no level, so -1 is not read as an ordinary bound. Here an ordinary
    // upper bound takes its place in two pools, which leaves a gap.
    std::string text = Replace(Read(file), R"({"levelBounds": [28, -1])", R"({"levelBounds": [28, 30])");
    text = Replace(text, R"({"levelBounds": [46, -1])", R"({"levelBounds": [46, 50])");
    Write(file, text);
    Testing::LogCapture log;
    const auto problems = Validator::Validate(root);
    // Has to be an ASSERT: it ends the test when the list is empty, before problems[0] is read.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no pool serves level 37"), std::string::npos) << problems[0];
}

class ContentSimulation : public testing::Test {
protected:
    void SetUp() override {
        auto loaded = ContentBundle::Load(Content);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use content without checking it for null.
        ASSERT_TRUE(loaded) << loaded.Error();
        content = std::make_unique<ContentBundle>(std::move(loaded).Value());
    }
    std::unique_ptr<ContentBundle> content;
};

TEST_F(ContentSimulation, TheBotClearsTheFirstLevelAndRunsRepeat) {
    Simulator simulator(*content);
    SimulateOptions options;
    // Run 0 plays the platform as it is and run 1 its mirror image, so two runs cover both.
    options.runs = 2;
    for (const PlatformPtr& level : content->catalogue->FirstDifficulty()) {
        // The difficulty gives bare platforms, while Simulate takes the catalogue entry, which
        // also carries the name. The entry is found by comparing the platform itself.
        const auto entry = std::find_if(content->platforms.begin(), content->platforms.end(),
                                        [&](const CataloguePlatform& p) { return p.platform == level; });
        ASSERT_NE(entry, content->platforms.end());
        const PlatformSummary first = simulator.Simulate(*entry, options);
        // With two runs the rate can be 0, 0.5 or 1, so this asks for at least one cleared run.
        EXPECT_GE(first.clearRate, 0.5) << first.name;
        EXPECT_GT(first.meanStepsPerShot, 0.0);
        EXPECT_LE(first.meanStepsPerShot, content->physicConfig.MaxSimulationDuration());
        const PlatformSummary again = simulator.Simulate(*entry, options);
        // Comparing the JSON text covers each figure that is written out, to the last digit
        // printed, without naming them one by one.
        EXPECT_EQ(Simulator::ToJson({first}, {}), Simulator::ToJson({again}, {}));
    }
}

// A bonus platform is played with one straight shot: some line from the ball's start must pass
// every coin within the ball's and the coin's radii, or no shot can take them all.
TEST_F(ContentSimulation, OneStraightShotCanTakeEveryCoinOfABonusPlatform) {
    const TemplateDefinition* coin = content->templates.Find("Coin");
    ASSERT_NE(coin, nullptr);
    // The furthest the ball's centre may pass from a coin's centre and still touch it. For
    // example, a ball radius of 0.5 at scale 0.5 and a coin radius of 0.25 give 0.5.
    const float reach =
        content->templates.scene.ballRadius.value_or(0.5f) * content->physicConfig.BallScale().x +
        coin->collider.radius;
    // Counts the platforms checked, so that the test cannot pass by finding no bonus platform at
    // all.
    int bonus = 0;
    for (const CataloguePlatform& entry : content->platforms) {
        if (!entry.bonus)
            continue;
        ++bonus;
        const LevelDefinition& level = *entry.platform;
        // Positions relative to the ball's start, seen from above: x stays x, z becomes y, and
        // height is left out.
        std::vector<glm::vec2> coins;
        for (const ObjectReference& part : level.parts)
            if (part.templateName == "Coin")
                coins.emplace_back(part.position.x - level.spawnPosition.x,
                                   part.position.z - level.spawnPosition.z);
        // Without coins the worst distance would stay 0 for each direction and the platform would
        // pass with nothing to take.
        ASSERT_FALSE(coins.empty()) << entry.name;
        float best = INFINITY;
        // Tries 1801 directions, from -90.0 to 90.0 degrees in steps of a tenth. Counting in whole
        // tenths keeps rounding errors from adding up over the loop.
        for (int tenth = -900; tenth <= 900; ++tenth) {
            const float a = glm::radians(static_cast<float>(tenth) / 10.0f);
            // The angle is measured from the z axis: 0 degrees gives (0, 1), straight ahead, and
            // 90 degrees gives (1, 0). The vector has length 1, which the distance below depends
            // on.
            const glm::vec2 along(std::sin(a), std::cos(a));
            float worst = 0.0f;
            // A coin beside or behind the start has a dot product of 0 or less and rules the
            // direction out. For the others the cross product with a unit vector is the distance
            // from the line: a coin at (0.3, 4) and a direction of 0 degrees give 0.3.
            for (const glm::vec2& c : coins)
                worst = std::max(
                    worst, glm::dot(c, along) <= 0.0f ? INFINITY : std::abs(c.x * along.y - c.y * along.x));
            // Keeps the direction whose furthest coin is nearest. If no direction has all coins
            // ahead, best stays infinite and the check below fails.
            best = std::min(best, worst);
        }
        EXPECT_LE(best, reach) << entry.name << ": no straight line from the start passes every coin";
    }
    EXPECT_GE(bonus, 8);
}

// Every generated platform is served, and a family's variants share one group, so a level never
// draws two of them and a forgotten file does not go unplayed.
TEST_F(ContentSimulation, TheCatalogueServesEveryFamilyAsOneGroup) {
    std::map<std::string, std::set<std::int32_t>> groupsOfFamily;
    std::set<std::int32_t> groups;
    int regular = 0;
    for (const CataloguePlatform& entry : content->platforms) {
        // The part before the slash: "towers/towers-1" belongs to "towers". A name without a slash
        // would be its own family, as substr then takes the whole string.
        const std::string family = entry.name.substr(0, entry.name.find('/'));
        groupsOfFamily[family].insert(entry.platform->groupId);
        regular += entry.bonus ? 0 : 1;
    }
    groupsOfFamily.erase("bonus");  // each bonus platform is a group of its own
    // Checks both ways: a family has exactly one group id, and insert() reports false when an
    // earlier family already took that id. No set is empty here, since each came into being with
    // an insert.
    for (const auto& [family, ids] : groupsOfFamily) {
        EXPECT_EQ(ids.size(), 1u) << family << " spans several groups";
        EXPECT_TRUE(groups.insert(*ids.begin()).second) << family << " shares its group with another family";
    }
    EXPECT_GE(regular, 150);
    EXPECT_GE(groups.size(), 30u);
    const fs::path levels = Content / "levels";
    // Goes from the files on disk back to the catalogue, which finds a platform file that exists
    // but is not listed.
    for (const auto& file : fs::recursive_directory_iterator(levels)) {
        const fs::path relative = file.path().lexically_relative(levels);
        // Folders drop out here too, as their names do not end in .json. The examples are left out
        // because the catalogue does not list them.
        if (file.path().extension() != ".json" || relative == "catalogue.json" ||
            *relative.begin() == "examples")
            continue;
        // Turns a path into the catalogue's way of naming: levels/towers/towers-1.json becomes
        // "towers/towers-1", with forward slashes on any platform.
        const std::string name = fs::path(relative).replace_extension().generic_string();
        EXPECT_NE(content->Find(name), nullptr) << name << " is not in the catalogue";
    }
}

// A platform's figures are those it has alone, whether other platforms ran before it on the same
// thread or at the same time on others. Moving parts are what a stale transform stamp shows on.
TEST_F(ContentSimulation, APlatformGivesTheFiguresItHasAloneWhateverRunsBesideIt) {
    Simulator simulator(*content);
    SimulateOptions options;
    options.runs = 6;
    options.seed = 11;
    std::vector<const CataloguePlatform*> moving;
    for (const char* name :
         {"spinners/spinners-1", "spinners/spinners-2", "swingers/swingers-1", "sliders/sliders-3"}) {
        const CataloguePlatform* entry = content->Find(name);
        ASSERT_NE(entry, nullptr) << name;
        moving.push_back(entry);
    }
    // The reference figures, by platform name, taken one platform at a time before any batch runs.
    std::map<std::string, std::string> alone;
    for (const CataloguePlatform* entry : moving)
        alone[entry->name] = Simulator::ToJson({simulator.Simulate(*entry, options)}, {});

    // Each platform several times over, after the first levels: every thread is busy with moving
    // parts at the same time as the others.
    std::vector<const CataloguePlatform*> batch;
    for (const PlatformPtr& level : content->catalogue->FirstDifficulty())
        for (const CataloguePlatform& entry : content->platforms)
            if (entry.platform == level)
                batch.push_back(&entry);
    for (int copy = 0; copy < 6; ++copy)
        batch.insert(batch.end(), moving.begin(), moving.end());
    // One job runs the batch one after another, eight run it side by side. Both have to give the
    // reference figures.
    for (const int jobs : {1, 8}) {
        const auto all = simulator.SimulateAll(batch, options, jobs);
        ASSERT_TRUE(all) << all.Error();
        ASSERT_EQ(all.Value().size(), batch.size());
        for (const PlatformSummary& summary : all.Value()) {
            // Platforms of the first levels that have no reference are there as load and are not
            // compared.
            const auto expected = alone.find(summary.name);
            if (expected != alone.end()) {
                EXPECT_EQ(Simulator::ToJson({summary}, {}), expected->second)
                    << summary.name << ", jobs " << jobs;
            }
        }
    }
}

TEST_F(ContentSimulation, ARecordedRunReplaysIdentically) {
    const fs::path dir = fs::temp_directory_path() / ("varnel-replay-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Simulator simulator(*content);
    SimulateOptions options;
    // With a single run the summary's averages are that run's own figures, so they can be compared
    // with the replay below.
    options.runs = 1;
    options.seed = 9;
    options.recordDirectory = dir;
    const CataloguePlatform& platform = content->platforms.front();
    const PlatformSummary summary = simulator.Simulate(platform, options);

    std::string file = platform.name;
    // A recording is named after the platform, with slashes replaced, and the run's index:
    // "towers/towers-1" gives towers_towers-1-0.json.
    std::replace(file.begin(), file.end(), '/', '_');
    auto replay = ReplayFile::FromFile(dir / (file + "-0.json"));
    ASSERT_TRUE(replay) << replay.Error();
    EXPECT_EQ(replay.Value().platform, platform.name);
    // A run's seed comes from the option's seed, the platform's name and the run's index, so it
    // can be worked out again without the other runs.
    EXPECT_EQ(replay.Value().seed, Simulator::RunSeed(9, platform.name, 0));
    BotSession session(content->physicConfig, content->colorConfig, content->templates);
    const RunResult first = session.Replay(platform.platform, replay.Value().balls, replay.Value().shots);
    // Replays on the same session a second time, which would differ if the first replay left
    // something behind in it.
    const RunResult second = session.Replay(platform.platform, replay.Value().balls, replay.Value().shots);
    EXPECT_EQ(first.events, second.events);
    EXPECT_EQ(first.cleared ? 1.0 : 0.0, summary.clearRate);
    EXPECT_EQ(static_cast<double>(first.ballsUsed), summary.meanBalls);

    // The next run plays the mirror image, and its file says so.
    options.runs = 2;
    // Plays run 0 again and adds run 1, so both files are in the folder for the checks that
    // follow.
    simulator.Simulate(platform, options);
    auto mirrored = ReplayFile::FromFile(dir / (file + "-1.json"));
    ASSERT_TRUE(mirrored) << mirrored.Error();
    EXPECT_TRUE(mirrored.Value().mirrored);
    EXPECT_FALSE(ReplayFile::FromFile(dir / (file + "-0.json")).Value().mirrored);
    const PlatformPtr image = Simulator::Mirror(platform.platform);
    EXPECT_TRUE(image->Invert());
    // Mirror has to return a new platform. If it turned the shared one round, later users of the
    // loaded content would play it mirrored.
    EXPECT_FALSE(platform.platform->Invert());
    EXPECT_EQ(session.Replay(image, 6, mirrored.Value().shots).events,
              session.Replay(image, 6, mirrored.Value().shots).events);
    fs::remove_all(dir);
}

}  // namespace
