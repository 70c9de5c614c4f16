/*
 * Checks how DebugInputFilter shares input between a debug console and the game behind it. Each
 * test puts a recording listener in the game's place, feeds events to the filter and compares what
 * came through. The console is played by two callbacks: one says whether a position is on its
 * panel, the other whether it is editing a field.
 */
#include "app/varnel/DebugInputFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Varnel {
namespace {

using Engine::PointerPhase;

// Writes each event as phase name plus pointer id, such as "Down0", so that a single comparison
// checks order, phase and finger.
struct RecordingListener : Engine::IInputListener {
    void OnPointerEvent(const Engine::PointerEvent& event) override {
        seen.push_back(std::string(Engine::ToString(event.phase)) + std::to_string(event.pointerId));
    }
    void OnBackKey() override { seen.push_back("back"); }
    std::vector<std::string> seen;
};

// The console takes presses on the left half of the screen.
bool OnPanel(glm::vec2 position) {
    // Exactly 100 belongs to the game; the cases use 50 and 300, well clear of the edge.
    return position.x < 100.0f;
}

struct Step {
    PointerPhase phase;
    int pointer;
    float x;
};

struct FilterCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> reachesGame;
};

class DebugInputFilterTest : public ::testing::TestWithParam<FilterCase> {};

// Ownership is settled at Down and kept per pointer: a press begun at 50 stays hidden from the
// game even after moving to 300, and one begun at 300 still reaches it at 50. Up or Cancel ends
// the claim, so the next Down is judged anew.
TEST_P(DebugInputFilterTest, APressBelongsToWhoeverTookItUntilItEnds) {
    RecordingListener game;
    DebugInputFilter filter(game, OnPanel, [] { return false; });
    for (const Step& step : GetParam().steps)
        filter.OnPointerEvent({step.phase, step.pointer, glm::vec2(step.x, 50.0f), 0.0});
    EXPECT_EQ(game.seen, GetParam().reachesGame);
}

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Presses, DebugInputFilterTest,
    ::testing::Values(
        FilterCase{"OnThePanel",
                   {{PointerPhase::Down, 0, 50}, {PointerPhase::Move, 0, 300}, {PointerPhase::Up, 0, 300}},
                   {}},
        FilterCase{"OnTheGameThenOverThePanel",
                   {{PointerPhase::Down, 0, 300}, {PointerPhase::Move, 0, 50}, {PointerPhase::Up, 0, 50}},
                   {"Down0", "Move0", "Up0"}},
        FilterCase{"CancelledOnThePanelThenOnTheGame",
                   {{PointerPhase::Down, 0, 50},
                    {PointerPhase::Cancel, 0, 50},
                    {PointerPhase::Down, 0, 300},
                    {PointerPhase::Up, 0, 300}},
                   {"Down0", "Up0"}},
        FilterCase{"TwoFingersOneOnEach",
                   {{PointerPhase::Down, 0, 50},
                    {PointerPhase::Down, 1, 300},
                    {PointerPhase::Up, 0, 50},
                    {PointerPhase::Up, 1, 300}},
                   {"Down1", "Up1"}}),
    [](const ::testing::TestParamInfo<FilterCase>& entry) { return std::string(entry.param.name); });

// The flag is captured by reference and changed between two key presses on one filter, so the
// filter has to ask again at each press instead of remembering the first answer.
TEST(DebugInputFilterBackKey, IsTheConsolesWhileItEditsAField) {
    RecordingListener game;
    bool editing = true;
    DebugInputFilter filter(game, OnPanel, [&editing] { return editing; });
    filter.OnBackKey();
    EXPECT_TRUE(game.seen.empty());
    editing = false;
    filter.OnBackKey();
    EXPECT_EQ(game.seen, std::vector<std::string>{"back"});
}

}  // namespace
}  // namespace Varnel
