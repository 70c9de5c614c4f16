/*
 * Checks how a JSON catalogue becomes a LevelPools with its first-level list, bounded pools,
 * bonuses and test-all flag. FromText receives the platform source as an argument, so those tests
 * run on definitions made in memory, while the FromFile tests read a temporary folder and the
 * project's own content. Platform names lead to shared definitions, so identity of pointers is
 * checked as well as values. A refused load returns error text that starts with the source name
 * and leads on to the faulty member.
 */
#include "game/Catalogue/LevelPoolsLoader.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// Platforms by name, counting the loads so that a test sees each is loaded once.
struct FakePlatforms {
    // Failed requests are counted too, because the count goes up before the name is examined.
    std::map<std::string, int> loads;
    // The returned function keeps a pointer to this object, so the FakePlatforms must outlive
    // every use of the source.
    LevelPoolsLoader::PlatformSource Source() {
        return [this](const std::string& name) -> Engine::Result<PlatformPtr> {
            ++loads[name];
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test: "missing-one" fails to load.
            if (name.rfind("missing", 0) == 0)
                return Engine::Result<PlatformPtr>::Failure("content/levels/" + name +
                                                            ".json: cannot be opened");
            auto platform = std::make_shared<LevelDefinition>();
            platform->name = name;
            // 5 differs from the group 2 written in the catalogue below, so a test can tell which
            // of the two was kept.
            platform->groupId = 5;
            return Engine::Result<PlatformPtr>::Success(platform);
        };
    }
};

TEST(LevelPoolsLoaderTest, ReadsEveryPartAndSharesEachPlatform) {
    FakePlatforms platforms;
    // "ramp" and "towers/twin" are each named twice, and "towers/twin" first appears as an object
    // with a group, later as a bare name. Both forms must lead to one definition.
    auto result = LevelPoolsLoader::FromText(R"({
        "firstLevel": ["intro", "ramp"],
        "pools": [
            {"levelBounds": [1, 4], "levels": ["ramp", {"platform": "towers/twin", "groupId": 2}]},
            {"levelBounds": [3, -1], "levels": ["towers/twin", "wide"]}
        ],
        "bonus": ["bonus-coins"],
        "testAll": true
    })",
                                             "content/levels/catalogue.json", platforms.Source());
    ASSERT_TRUE(result) << result.Error();
    const LevelPools& pools = *result.Value();
    ASSERT_EQ(pools.FirstDifficulty().size(), 2u);
    ASSERT_EQ(pools.Pools().size(), 2u);
    EXPECT_EQ(pools.Pools()[0].LevelBounds(), glm::vec2(1, 4));
    EXPECT_EQ(pools.Pools()[1].LevelBounds(), glm::vec2(3, -1));
    // These compare shared pointers, so equality means the very same definition and not merely
    // equal contents.
    EXPECT_EQ(pools.FirstDifficulty()[1], pools.Pools()[0].Levels()[0]);
    EXPECT_EQ(pools.Pools()[0].Levels()[1], pools.Pools()[1].Levels()[0]);
    // Read through the second pool, whose entry is a bare name: the group 2 given in the first
    // pool shows up here because the definition is shared.
    EXPECT_EQ(pools.Pools()[1].Levels()[0]->groupId, 2);  // the catalogue's group wins
    EXPECT_EQ(pools.Pools()[1].Levels()[1]->groupId, 5);  // else the platform's own
    EXPECT_TRUE(pools.HasBonus());
    EXPECT_TRUE(pools.TestAll());
    for (auto& [name, count] : platforms.loads)
        EXPECT_EQ(count, 1) << name;
}

// No member is required: an empty object gives a catalogue without bonuses and with the test-all
// flag off.
TEST(LevelPoolsLoaderTest, AnEmptyCatalogueIsValid) {
    FakePlatforms platforms;
    auto result = LevelPoolsLoader::FromText("{}", "c.json", platforms.Source());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result.Value()->HasBonus());
    EXPECT_FALSE(result.Value()->TestAll());
}

TEST(LevelPoolsLoaderTest, RefusesABadCatalogueNamingTheMember) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error is the start of the expected text. Those that end in a colon and a space fix the
    // file and, where there is one, the member, but leave the rest of the wording open. In the
    // groupId case the first entry gives "a" group 1, so the conflict is reported at the second
    // entry, firstLevel[1].
    const Case cases[] = {
        {R"({"pool": []})", "c.json: pool: unknown member"},
        {R"({"pools": [{"levels": ["a"]}]})", "c.json: pools[0].levelBounds: missing"},
        {R"({"pools": [{"levelBounds": [1], "levels": []}]})", "c.json: pools[0].levelBounds: "},
        {R"({"firstLevel": ["../secret"]})", "c.json: firstLevel[0]: expected a platform name"},
        {R"({"bonus": [{"platform": "/etc/passwd"}]})",
         "c.json: bonus[0].platform: expected a platform name"},
        {R"({"pools": [{"levelBounds": [0, -1], "levels": ["missing-one"]}]})",
         "c.json: pools[0].levels[0]: platform \"missing-one\" cannot be loaded: "
         "content/levels/missing-one.json: cannot be opened"},
        {R"({"firstLevel": [{"platform": "a", "groupId": 1}, {"platform": "a", "groupId": 2}]})",
         "c.json: firstLevel[1].groupId: platform \"a\" was already given group 1"},
        {R"({"testAll": 1})", "c.json: testAll: "},
        {R"({"firstLevel": ["a",]})", "c.json: "},
    };
    for (const Case& c : cases) {
        // Created inside the loop and before the load, so the count below belongs to this case
        // alone.
        Testing::LogCapture log;
        FakePlatforms platforms;
        auto result = LevelPoolsLoader::FromText(c.text, "c.json", platforms.Source());
        ASSERT_FALSE(result) << c.text;
        // rfind limited to position 0 returns 0 when the text starts with the expected error and
        // npos otherwise.
        EXPECT_EQ(result.Error().rfind(c.error, 0), 0u) << c.text << "\n -> " << result.Error();
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << c.text;  // logged by the caller that gives up
    }
}

TEST(LevelPoolsLoaderTest, PlatformNamesStayInsideTheirFolder) {
    for (const char* good : {"a", "towers/twin-2", "A_b"})
        EXPECT_TRUE(LevelPoolsLoader::IsValidPlatformName(good)) << good;
    // Refused are the empty name, parent steps, absolute paths, empty segments, a trailing slash,
    // dots, spaces and backslashes. A file extension is refused as well, since the name "intro"
    // already stands for intro.json.
    for (const char* bad : {"", "..", "a/../b", "/abs", "a//b", "a/", "a.json", "a b", "a\\b"})
        EXPECT_FALSE(LevelPoolsLoader::IsValidPlatformName(bad)) << bad;
}

TEST(LevelPoolsLoaderTest, LoadsPlatformFilesBesideTheCatalogue) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("varnel-catalogue-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir / "levels" / "towers");
    // The stream is a temporary that closes at the end of the statement, so the text is on file
    // before the loader opens it.
    auto write = [](const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path) << text;
    };
    // The outline has no "name" member, so the definition must take its name from the file.
    const std::string square =
        R"({"levelPath": [[-2, 0, -2], [-2, 0, 2], [2, 0, 2], [2, 0, -2]], "groupId": 7})";
    write(dir / "levels" / "intro.json", square);
    write(dir / "levels" / "towers" / "twin.json", square);
    write(
        dir / "catalogue.json",
        R"({"firstLevel": ["intro"], "pools": [{"levelBounds": [1, -1], "levels": ["towers/twin", "intro"]}]})");

    auto result = LevelPoolsLoader::FromFile(dir / "catalogue.json", dir / "levels");
    ASSERT_TRUE(result) << result.Error();
    const LevelPools& pools = *result.Value();
    ASSERT_EQ(pools.Pools().size(), 1u);
    // The name is the file's stem, "twin", without the "towers/" folder that the catalogue entry
    // carries.
    EXPECT_EQ(pools.Pools()[0].Levels()[0]->name, "twin");
    EXPECT_EQ(pools.Pools()[0].Levels()[0]->groupId, 7);
    EXPECT_EQ(pools.Pools()[0].Levels()[1], pools.FirstDifficulty()[0]);

    Testing::LogCapture log;
    // Opening the stream truncates the old catalogue. The platform files stay, but none of them is
    // called "nowhere".
    write(dir / "catalogue.json", R"({"bonus": ["nowhere"]})");
    auto refused = LevelPoolsLoader::FromFile(dir / "catalogue.json", dir / "levels");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Error().find("bonus[0]: platform \"nowhere\" cannot be loaded"), std::string::npos)
        << refused.Error();
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(LevelPoolsLoaderTest, TheAuthoredCatalogueLoads) {
    const auto levels = std::filesystem::path(VARNEL_CONTENT_DIR) / "levels";
    Testing::LogCapture log;
    auto result = LevelPoolsLoader::FromFile(levels / "catalogue.json", levels);
    ASSERT_TRUE(result) << result.Error();
    EXPECT_FALSE(result.Value()->FirstDifficulty().empty());
    EXPECT_TRUE(result.Value()->HasBonus());
    // Stricter than counting errors: a captured line of any level fails the test.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
