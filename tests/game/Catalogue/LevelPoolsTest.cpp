/*
 * Checks which platforms LevelPools puts into the caller's array for a given level, and what it
 * logs when there are too few. ArrayLength sizes the array, with one more slot at the end when the
 * catalogue has bonuses. Level 0 follows the authored list, later levels draw at random from the
 * pools that serve them, and GetLevelsForIndex walks the platforms by name. The array is input as
 * well as output, because its old contents are kept out of the next draw. Test-all mode instead
 * steps through counters held in the LevelPools, so there the order of calls matters.
 */
#include "engine/core/Random.h"
#include "framework/Common/LevelDesign/Level.h"
#include "framework/Common/LevelDesign/LevelStartData.h"
#include "game/Catalogue/LevelPools.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Engine::LogLevel;

// Platforms made without a group all share group 0, which matters in tests of the grouped draw.
PlatformPtr Platform(const std::string& name, int groupId = 0) {
    auto platform = std::make_shared<LevelDefinition>();
    platform->name = name;
    platform->groupId = groupId;
    return platform;
}

// Turns an array into text for comparison: an empty slot reads "-" and a mirrored platform gets a
// trailing apostrophe, so "a'" is the mirror of "a".
std::vector<std::string> Names(const PlatformArray& array) {
    std::vector<std::string> names;
    for (const auto& p : array)
        names.push_back(p ? p->name + (p->Invert() ? "'" : "") : "-");
    return names;
}

class LevelPoolsTest : public ::testing::Test {
protected:
    // The draws use the shared generator, so a fixed seed makes each test repeatable. TearDown
    // puts the default seed back, so tests that run later do not depend on how many numbers were
    // drawn here.
    void SetUp() override { Engine::Random::Shared().Seed(1234); }
    void TearDown() override { Engine::Random::Shared().Seed(Engine::Random::DefaultSeed); }

    // The fixture is built anew for each test, so each one starts with its own capture.
    Testing::LogCapture log;
};

TEST(LevelTest, TextFormsLeaveTheKindOut) {
    Common::LevelDesign::Level level{7, 8, 9, Common::LevelDesign::Level::LatticeType::hard};
    // The level is of the hard kind, yet the text holds just the three numbers. LevelStartData
    // gives the same text, so the kind has to be read through LatticeType().
    EXPECT_EQ(level.ToString(), "seed: 7, levelIndex: 8, difficultyIndex: 9");
    Common::LevelDesign::LevelStartData start(level, 2);
    EXPECT_EQ(start.ToString(), level.ToString());
    EXPECT_EQ(start.LevelId(), 7);
    EXPECT_EQ(start.LevelIndex(), 8);
    EXPECT_EQ(start.DifficultyIndex(), 9);
    EXPECT_EQ(start.LatticeType(), Common::LevelDesign::Level::LatticeType::hard);
    EXPECT_STREQ(Common::LevelDesign::ToString(Common::LevelDesign::Level::LatticeType::daily_puzzle),
                 "daily_puzzle");
}

TEST(LevelPoolsPoolTest, BoundsServeTheirRangeOnly) {
    struct Case {
        glm::vec2 bounds;
        std::vector<int> served;  // among 0..8
    };
    // Both ends are inclusive, so {3, 5} serves 3, 4 and 5. A maximum of -1 leaves the range open
    // upwards, a maximum below the minimum serves nothing, and {0, 0} serves level 0 alone.
    const Case cases[] = {
        {{3, -1}, {3, 4, 5, 6, 7, 8}},
        {{3, 5}, {3, 4, 5}},
        {{4, 2}, {}},
        {{0, 0}, {0}},
    };
    for (const Case& c : cases) {
        LevelPools::Pool pool({}, c.bounds);
        std::vector<int> served;
        for (int index = 0; index <= 8; ++index)
            if (pool.IsTarget(index))
                served.push_back(index);
        EXPECT_EQ(served, c.served) << c.bounds.x << ", " << c.bounds.y;
    }
}

TEST_F(LevelPoolsTest, FirstLevelTakesTheAuthoredPlatformsInOrderThenTheFirstBonus) {
    // The pool with "p" also serves level 0 but is not needed: the authored list has four
    // platforms for three slots, so "w" is left out too.
    LevelPools pools({Platform("z"), Platform("y"), Platform("x"), Platform("w")},
                     {LevelPools::Pool({Platform("p")}, {0, -1})}, {Platform("bonus1"), Platform("bonus2")});
    PlatformArray array(pools.ArrayLength(3));
    // The same array goes in each time, so the result must not depend on what it already holds or
    // on earlier calls.
    for (int again = 0; again < 3; ++again) {
        pools.GetLevelsForDifficulty(0, array);
        EXPECT_EQ(Names(array), (std::vector<std::string>{"z", "y", "x", "bonus1"}));
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelPoolsTest, FirstLevelIsToppedUpInPoolOrderWithoutRepeats) {
    auto shared = Platform("shared");
    // Level 0 has two authored platforms for four slots. The first pool starts at level 1 and is
    // passed over; the second serves 0 to 3, where "shared" is skipped as already taken, "a" and
    // "b" fill up, and "c" finds no slot. All of them are in group 0, so groups do not limit this
    // selection.
    LevelPools pools({Platform("first"), shared},
                     {LevelPools::Pool({Platform("later")}, {1, -1}),
                      LevelPools::Pool({shared, Platform("a"), Platform("b"), Platform("c")}, {0, 3})},
                     {});
    PlatformArray array(pools.ArrayLength(4));
    ASSERT_EQ(array.size(), 4u);
    pools.GetLevelsForDifficulty(0, array);
    EXPECT_EQ(Names(array), (std::vector<std::string>{"first", "shared", "a", "b"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelPoolsTest, ShortCataloguesRepeatWhatTheyFoundAndSayWhy) {
    // Catalogue order is by name whatever the authored order: A, B, C.
    LevelPools pools({Platform("B"), Platform("A")}, {LevelPools::Pool({Platform("C")}, {5, -1})}, {});
    struct Case {
        const char* name;
        // A member pointer lets both selections run through the same checks.
        void (LevelPools::*select)(int, PlatformArray&);
        int index;
        std::vector<std::string> expected;
        std::string error;
    };
    // At level 0 the pool with C, which starts at 5, does not serve, so B and A are repeated over
    // five slots. By index, skipping one of A, B, C leaves B and C to repeat; C counts here
    // although its pool starts at 5.
    const Case cases[] = {
        {"first level, two platforms",
         &LevelPools::GetLevelsForDifficulty,
         0,
         {"B", "A", "B", "A", "B"},
         "Level missing for difficulty 0, fill with loop"},
        {"catalogue order near its end",
         &LevelPools::GetLevelsForIndex,
         1,
         {"B", "C", "B", "C", "B"},
         "Level missing for difficulty 1, fill with loop"},
    };
    for (const Case& c : cases) {
        // Without this the second case would also see the first case's line and fail the size
        // check.
        log.Clear();
        PlatformArray array(5);
        (pools.*c.select)(c.index, array);
        EXPECT_EQ(Names(array), c.expected) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(log.Lines()[0].text, c.error) << c.name;
    }
}

TEST_F(LevelPoolsTest, EmptyCatalogueLeavesTheSlotsAndLogsEachFallback) {
    LevelPools pools;
    auto kept = Platform("kept");
    // Filled and empty slots are mixed, to show that neither kind is written to when nothing can
    // be found.
    PlatformArray array{kept, nullptr, kept};

    pools.GetLevelsForDifficulty(3, array);
    EXPECT_EQ(Names(array), (std::vector<std::string>{"kept", "-", "kept"}));
    // The grouped pass finds nothing and logs the first line. The free draw then has no platform
    // at all, logs the second and ends the selection instead of trying again.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Level missing for difficulty 3, shuffle");
    EXPECT_EQ(log.Lines()[1].text, "not enough levels at all 3 loop");

    log.Clear();
    pools.GetLevelsForDifficulty(0, array);
    EXPECT_EQ(Names(array), (std::vector<std::string>{"kept", "-", "kept"}));
    // Level 0 has a single fallback, repeating what it found, and so logs once.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Level missing for difficulty 0, fill with loop");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(LevelPoolsTest, OnePassNeverTakesTwoVariantsOfOneGroup) {
    std::vector<PlatformPtr> levels;
    for (int group = 0; group < 6; ++group)
        for (int variant = 0; variant < 3; ++variant)
            levels.push_back(Platform("g" + std::to_string(group) + "v" + std::to_string(variant), group));
    LevelPools pools({}, {LevelPools::Pool(levels, {1, -1})}, {});
    for (int level = 1; level <= 60; ++level) {
        PlatformArray array(4);  // fresh: nothing excluded, and six groups cover four slots in one pass
        pools.GetLevelsForDifficulty(level, array);
        // A set drops duplicates, so a size of 4 means that the four slots hold four different
        // groups.
        std::set<int> groups;
        for (auto& platform : array)
            groups.insert(platform->groupId);
        EXPECT_EQ(groups.size(), 4u) << "level " << level;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelPoolsTest, AReusedArrayKeepsTheNextLevelAwayFromThePreviousOne) {
    // Each platform has its own group, so groups limit nothing here. With eight platforms and four
    // slots, leaving out the previous four leaves exactly the other four, and a single repeat
    // would break the check.
    std::vector<PlatformPtr> levels;
    for (int i = 0; i < 8; ++i)
        levels.push_back(Platform("p" + std::to_string(i), i));
    LevelPools pools({}, {LevelPools::Pool(levels, {1, -1})}, {});
    PlatformArray array(4);
    std::set<std::string> previous;
    std::set<std::string> everSeen;
    for (int level = 1; level <= 40; ++level) {
        pools.GetLevelsForDifficulty(level, array);
        std::set<std::string> current;
        for (auto& platform : array)
            current.insert(platform->name);
        EXPECT_EQ(current.size(), 4u);
        for (auto& name : current)
            EXPECT_EQ(previous.count(name), 0u) << name << " repeated at level " << level;
        everSeen.insert(current.begin(), current.end());
        previous = current;
    }
    EXPECT_EQ(everSeen.size(), 8u);  // the draw does reach every platform
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelPoolsTest, ExhaustedTargetPoolsDrawFromEveryPool) {
    // Level 2 is served by the first pool alone, which has two platforms for four slots. The
    // second pool starts at 9 and can be reached only by the free draw.
    LevelPools pools({},
                     {LevelPools::Pool({Platform("t1", 1), Platform("t2", 2)}, {2, 2}),
                      LevelPools::Pool({Platform("o1", 3), Platform("o2", 4)}, {9, -1})},
                     {});
    PlatformArray array(4);
    pools.GetLevelsForDifficulty(2, array);
    auto names = Names(array);
    EXPECT_EQ(std::count(names.begin(), names.end(), "-"), 0);
    // The draw is random, so t1 and t2 may come in either order. For the last two slots the test
    // asks only that they are filled.
    std::set<std::string> firstTwo{names[0], names[1]};
    EXPECT_EQ(firstTwo, (std::set<std::string>{"t1", "t2"}));
    // One exhausted grouped pass; the free draw then fills both remaining slots at once.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Level missing for difficulty 2, shuffle");
}

TEST_F(LevelPoolsTest, AnExhaustedPassIsLoggedEachTimeTheFreeDrawFallsShort) {
    // One platform everywhere and three slots: pass, free draw of one, pass (excluded), free draw...
    LevelPools pools({}, {LevelPools::Pool({Platform("only")}, {1, -1})}, {});
    PlatformArray array(3);
    pools.GetLevelsForDifficulty(1, array);
    EXPECT_EQ(Names(array), (std::vector<std::string>{"only", "only", "only"}));
    // The first pass fills slot 0 and falls short, which is the first error, and the free draw
    // fills slot 1. The second pass finds "only" excluded, which is the second error, and the next
    // free draw fills slot 2.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    for (auto& line : log.Lines())
        EXPECT_EQ(line.text, "Level missing for difficulty 1, shuffle");
}

TEST_F(LevelPoolsTest, NormalSelectionPlaysPlatformsUnmirrored) {
    auto mirrored = Platform("m");
    mirrored->SetInvert(true);
    LevelPools pools({}, {LevelPools::Pool({mirrored}, {0, -1})}, {});
    PlatformArray array(1);
    pools.GetLevelsForDifficulty(4, array);
    // The slot holds the catalogue's own definition, not a copy, so the selection clears the
    // mirror flag on the shared object itself.
    ASSERT_EQ(array[0], mirrored);
    EXPECT_FALSE(mirrored->Invert());

    // The catalogue-order selection leaves the flag alone.
    mirrored->SetInvert(true);
    pools.GetLevelsForIndex(0, array);
    EXPECT_TRUE(array[0]->Invert());
}

TEST_F(LevelPoolsTest, LaterLevelsEndWithARandomBonus) {
    LevelPools pools({}, {LevelPools::Pool({Platform("a", 1), Platform("b", 2)}, {0, -1})},
                     {Platform("x"), Platform("y"), Platform("z")});
    // One platform slot plus one bonus slot. The size is asserted because the loop reads array[1].
    PlatformArray array(pools.ArrayLength(1));
    ASSERT_EQ(array.size(), 2u);
    std::set<std::string> bonuses;
    for (int level = 1; level <= 60; ++level) {
        pools.GetLevelsForDifficulty(level, array);
        ASSERT_TRUE(array[0]);
        EXPECT_TRUE(array[0]->name == "a" || array[0]->name == "b");
        bonuses.insert(array[1]->name);
    }
    // Unlike level 0, which takes the first bonus, later levels draw it, and over 60 levels each
    // of the three must turn up.
    EXPECT_EQ(bonuses, (std::set<std::string>{"x", "y", "z"}));
}

TEST_F(LevelPoolsTest, CatalogueOrderSkipsByIndexAndTakesTheFirstBonus) {
    auto shared = Platform("b");
    // Sorted by name the order is a, b, c, d, with "b" counted once although it is listed twice.
    // Bounds play no part: "c" is included even though {4, 2} serves no level. Index 1 skips "a"
    // and gives b, c; index 2 gives c, d.
    LevelPools pools(
        {Platform("a"), shared},
        {LevelPools::Pool({Platform("d"), shared}, {1, -1}), LevelPools::Pool({Platform("c")}, {4, 2})},
        {Platform("bonus1"), Platform("bonus2")});
    PlatformArray array(pools.ArrayLength(2));
    pools.GetLevelsForIndex(1, array);
    EXPECT_EQ(Names(array), (std::vector<std::string>{"b", "c", "bonus1"}));
    pools.GetLevelsForIndex(2, array);
    EXPECT_EQ(Names(array), (std::vector<std::string>{"c", "d", "bonus1"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelPoolsTest, TestAllPlaysEveryPlatformAndItsMirrorInNameOrder) {
    auto b = Platform("b");
    // The three distinct platforms and their mirrors make six entries, sorted by name whatever
    // list they come from. "b" is in two pools but enters once, and bonuses are kept apart.
    LevelPools pools({Platform("c")},
                     {LevelPools::Pool({b, Platform("a")}, {0, -1}), LevelPools::Pool({b}, {3, 4})},
                     {Platform("bonus1"), Platform("bonus2")}, true);
    PlatformArray array(pools.ArrayLength(2));
    const std::vector<std::vector<std::string>> levels = {
        {"a", "a'", "bonus1"},
        {"b", "b'", "bonus2"},
        {"c", "c'", "bonus1"},
    };
    // Each call takes the next two entries and the next bonus, so Current goes 2, 4, 6. With two
    // bonuses the third call is back at bonus1, while CurrentBonus keeps counting up to 3.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        pools.GetLevelsForDifficulty(static_cast<int>(i * 7), array);  // the index plays no part
        EXPECT_EQ(Names(array), levels[i]) << "level " << i;
    }
    EXPECT_EQ(pools.Lds().size(), 6u);
    EXPECT_EQ(pools.Current(), 6);
    EXPECT_EQ(pools.CurrentBonus(), 3);
    EXPECT_FALSE(b->Invert());  // the mirror is a copy

    // All six entries have been played, so a further call leaves the array and both counters as
    // they were.
    pools.GetLevelsForDifficulty(3, array);
    EXPECT_EQ(Names(array), levels.back());
    EXPECT_EQ(pools.Current(), 6);
    EXPECT_EQ(pools.CurrentBonus(), 3);
}

}  // namespace
