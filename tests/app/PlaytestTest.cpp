/*
 * Runs a playtest on a temporary copy of the content and edits a platform file in it while a frame
 * loop turns. Create loads the platform and Attach ties the playtest to the loop; the frames then
 * notice a changed file and either rebuild the scene or keep the old one and set an error. The
 * object count, the load count and the error text tell which happened. A second test covers
 * platform names that Create must refuse.
 */
#include "app/varnel/Playtest.h"

#include "engine/core/FrameClock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A copy of the shipped content in a temporary folder, with one of its platforms to edit.
class PlaytestWatch : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        // The random suffix keeps runs at the same time out of each other's folder.
        _root = fs::temp_directory_path() / ("varnel-playtest-" + std::to_string(std::random_device{}()));
        fs::copy(VARNEL_DEFAULT_CONTENT_DIR, _root, fs::copy_options::recursive);
        // Any platform with level objects: the test depends on no particular one.
        for (const auto& entry : fs::recursive_directory_iterator(_root / "levels")) {
            if (entry.path().extension() != ".json" || entry.path().filename() == "catalogue.json")
                continue;
            const nlohmann::json doc = nlohmann::json::parse(Read(entry.path()));
            // The test copies objects[0] and misspells a member of objects[1], so it needs two
            // objects or more.
            if (doc.contains("objects") && doc["objects"].size() >= 2 &&
                doc["objects"][0].contains("template")) {
                _file = entry.path();
                _name = fs::relative(entry.path(), _root / "levels").replace_extension().generic_string();
                break;
            }
        }
        ASSERT_FALSE(_name.empty());
    }
    void TearDown() override {
        // With an error code, remove_all does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(_root, ec);
    }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& text) const {
        // The stream closes when the function returns, so the whole text is written before the
        // next frame looks at the file.
        std::ofstream out(_file, std::ios::trunc);
        out << text;
    }

    fs::path _root;
    fs::path _file;
    std::string _name;
};

TEST_F(PlaytestWatch, ReloadsAnEditAndKeepsTheLastGoodPlatformOnABrokenOne) {
    Varnel::PlaytestSettings settings;
    settings.contentDirectory = _root;
    settings.platform = _name;
    settings.watch = true;
    // Looking at the file on every frame makes the three frames after a write enough to see it.
    settings.watchEveryFrames = 1;
    auto created = Varnel::Playtest::Create(settings);
    ASSERT_TRUE(created) << created.Error();
    Varnel::Playtest& playtest = *created.Value();
    Engine::FixedStepFrameClock clock(1.0 / 60.0);
    Engine::FrameLoop loop(clock);
    int sceneChanges = 0;
    playtest.Attach(loop, [&](Engine::Scene&) { ++sceneChanges; });
    loop.RunFrames(5);
    const int original = playtest.ObjectCount();
    ASSERT_GT(original, 0);
    EXPECT_EQ(playtest.Loads(), 1);

    // One more object: the scene is rebuilt with it.
    const std::string good = Read(_file);
    nlohmann::json doc = nlohmann::json::parse(good);
    nlohmann::json extra = doc["objects"][0];
    extra["position"] = {0.0, 0.5, 1.0};
    doc["objects"].push_back(extra);
    Write(doc.dump(2));
    loop.RunFrames(3);
    EXPECT_EQ(playtest.ObjectCount(), original + 1);
    EXPECT_EQ(playtest.Loads(), 2);
    // One call for two loads: the first scene was made in Create, before Attach passed the
    // callback in.
    EXPECT_EQ(sceneChanges, 1);
    EXPECT_EQ(playtest.Error(), "");

    // A misspelt member: the error names the file and the member, the last good platform stays.
    nlohmann::json broken = doc;
    broken["objects"][1]["postion"] =
        broken["objects"][1].value("position", nlohmann::json::array({0, 0, 0}));
    Write(broken.dump(2));
    loop.RunFrames(3);
    EXPECT_EQ(playtest.ObjectCount(), original + 1);
    EXPECT_EQ(playtest.Loads(), 2);
    EXPECT_NE(playtest.Error().find(_file.filename().string()), std::string::npos) << playtest.Error();
    EXPECT_NE(playtest.Error().find("objects[1]"), std::string::npos) << playtest.Error();

    // Mended: the platform comes back as authored and the error goes.
    Write(good);
    loop.RunFrames(3);
    EXPECT_EQ(playtest.ObjectCount(), original);
    EXPECT_EQ(playtest.Error(), "");

    // Mirror and restart replay the last good content without reading it.
    playtest.ToggleMirror();
    loop.RunFrames(1);
    EXPECT_TRUE(playtest.Mirrored());
    EXPECT_EQ(playtest.ObjectCount(), original);
    // A replay counts as a load too: the start gives 1, the added object 2, the mended file 3 and
    // the mirrored replay 4. The broken file added none.
    EXPECT_EQ(playtest.Loads(), 4);
    playtest.Detach();
}

TEST(Playtest, RefusesAPlatformThatCannotBePlayed) {
    for (const char* name : {"no-such/platform", "../escape", ""}) {
        Varnel::PlaytestSettings settings;
        settings.contentDirectory = VARNEL_DEFAULT_CONTENT_DIR;
        settings.platform = name;
        EXPECT_FALSE(Varnel::Playtest::Create(settings)) << name;
    }
}

}  // namespace
