/*
 * Checks how SDL mouse, touch, key and window events become the engine's pointer and back-key
 * calls. Each test feeds hand-made events through Feed() into one InputTranslator and inspects
 * what the Recorder received. SDL gives mouse positions in window points and finger positions as
 * fractions, both measured from the top-left corner, while the results are drawable pixels from
 * the bottom-left. The translator remembers held pointers between events, so the order of the
 * calls decides what is reported.
 */
#include "engine/window/InputTranslator.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

namespace {

using Engine::InputTranslator;
using Engine::PointerEvent;
using Engine::PointerPhase;

// Keeps events in order of arrival, so tests can check both the sequence and that nothing extra
// was sent.
struct Recorder : Engine::IInputListener {
    std::vector<PointerEvent> events;
    int backKeys = 0;
    void OnPointerEvent(const PointerEvent& event) override { events.push_back(event); }
    void OnBackKey() override { ++backKeys; }
};

// The which field names the mouse device; passing SDL_TOUCH_MOUSEID imitates the mouse events SDL
// makes up from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Coordinates are fractions of the window from 0 to 1, with y growing downwards, unlike the mouse
// helpers, which take points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

class InputTranslatorTest : public ::testing::Test {
protected:
    // A high-DPI window: 540 × 960 points drawn at 1080 × 1920 pixels.
    void SetUp() override { input.SetSizes({540, 960}, {1080, 1920}); }
    // The fixed time of 1.5 lets a test confirm that the timestamp passes through unchanged.
    void Feed(const SDL_Event& e) { input.Translate(e, recorder, 1.5); }

    InputTranslator input;
    Recorder recorder;
};

// There are two pixels per point and y is flipped, so (100, 900) becomes (200, (960 - 900) × 2 =
// 120). The mouse always has pointer id 0, and moves count only while the button is held.
TEST_F(InputTranslatorTest, MouseDragIsOneFingerInBottomLeftPixels) {
    Feed(MouseMotion(10, 10));  // hovering reports nothing
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 900));
    Feed(MouseMotion(120, 800));
    Feed(MouseMotion(120, 800));  // no movement, no event
    // The release is away from the last move, so Up must carry its own position: y = 0 at the top
    // becomes the full height of 1920.
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 200, 0));
    Feed(MouseMotion(300, 300));

    ASSERT_EQ(recorder.events.size(), 3u);
    const PointerPhase phases[] = {PointerPhase::Down, PointerPhase::Move, PointerPhase::Up};
    const glm::vec2 positions[] = {{200.0f, 120.0f}, {240.0f, 320.0f}, {400.0f, 1920.0f}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(recorder.events[i].phase, phases[i]) << i;
        EXPECT_EQ(recorder.events[i].pointerId, 0) << i;
        EXPECT_EQ(recorder.events[i].position, positions[i]) << i;
        EXPECT_EQ(recorder.events[i].time, 1.5) << i;
    }
    EXPECT_FALSE(input.MouseDown());
}

// A second press without a release in between must not start another Down, and releasing a
// different button must not end the drag.
TEST_F(InputTranslatorTest, OnlyTheLeftButtonPressesAndSecondPressIsIgnored) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(recorder.events.empty());

    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 2, 2));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT));  // still held
    Feed(MouseMotion(5, 5));
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1].phase, PointerPhase::Move);
}

// Fingers are numbered from 1, since 0 belongs to the mouse. SDL also sends a mouse copy of a
// touch, and passing that on would report the same finger twice.
TEST_F(InputTranslatorTest, TouchFingersGetTheirOwnIdsAndSynthesisedMouseIsIgnored) {
    Feed(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Feed(MouseMotion(280, 240, SDL_TOUCH_MOUSEID));
    Feed(Finger(SDL_FINGERDOWN, 12, 0.0f, 1.0f));
    Feed(Finger(SDL_FINGERMOTION, 11, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERUP, 11, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 13, 1.0f, 0.0f));    // reuses the freed id 1
    Feed(Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f));  // unknown finger

    // Eight events go in and five come out: the two mouse copies and the movement of a finger that
    // never went down are dropped.
    ASSERT_EQ(recorder.events.size(), 5u);
    struct Expected {
        PointerPhase phase;
        int id;
        glm::vec2 position;
    };
    // A finger at (0.5, 0.25) maps to x = 0.5 × 1080 = 540 and y = (1 - 0.25) × 1920 = 1440.
    const Expected expected[] = {{PointerPhase::Down, 1, {540.0f, 1440.0f}},
                                 {PointerPhase::Down, 2, {0.0f, 0.0f}},
                                 {PointerPhase::Move, 1, {540.0f, 960.0f}},
                                 {PointerPhase::Up, 1, {540.0f, 960.0f}},
                                 {PointerPhase::Down, 1, {1080.0f, 1920.0f}}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(recorder.events[i].phase, expected[i].phase) << i;
        EXPECT_EQ(recorder.events[i].pointerId, expected[i].id) << i;
        EXPECT_EQ(recorder.events[i].position, expected[i].position) << i;
    }
    EXPECT_FALSE(input.MouseDown());
    // Fingers 12 and 13 are still down; lifting finger 11 gave its id to finger 13.
    EXPECT_EQ(input.ActiveFingers(), 2u);
}

// After focus is lost the release may never arrive, so held pointers have to be ended at once.
// Cancel is used instead of Up so that a listener can tell it from a real release.
TEST_F(InputTranslatorTest, FocusLossCancelsEveryHeldPointerAtItsLastPosition) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Feed(focus);

    ASSERT_EQ(recorder.events.size(), 4u);
    // The mouse is cancelled before the fingers, each with the id it had when pressed.
    EXPECT_EQ(recorder.events[2].phase, PointerPhase::Cancel);
    EXPECT_EQ(recorder.events[2].pointerId, 0);
    EXPECT_EQ(recorder.events[2].position, glm::vec2(0.0f, 1920.0f));
    EXPECT_EQ(recorder.events[3].phase, PointerPhase::Cancel);
    EXPECT_EQ(recorder.events[3].pointerId, 1);
    EXPECT_EQ(recorder.events[3].position, glm::vec2(540.0f, 960.0f));
    // Nothing is left to release.
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 0, 0));
    EXPECT_EQ(recorder.events.size(), 4u);
}

// A held key repeats, and counting the repeats would go back several steps for one press. Two of
// the four events count: the first Escape and the Android back key.
TEST_F(InputTranslatorTest, EscapeAndAndroidBackAreTheBackKeyWithoutRepeats) {
    Feed(Key(SDL_SCANCODE_ESCAPE));
    Feed(Key(SDL_SCANCODE_ESCAPE, 1));
    Feed(Key(SDL_SCANCODE_AC_BACK));
    Feed(Key(SDL_SCANCODE_SPACE));
    EXPECT_EQ(recorder.backKeys, 2);
    EXPECT_TRUE(recorder.events.empty());
}

// With a window of zero points the scale from points to pixels would divide by zero. The press
// must still be delivered, with a position that is neither infinite nor NaN.
TEST_F(InputTranslatorTest, ZeroSizedMinimisedWindowKeepsCoordinatesFinite) {
    input.SetSizes({0, 0}, {0, 0});
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 3, 4));
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_TRUE(std::isfinite(recorder.events[0].position.x));
    EXPECT_TRUE(std::isfinite(recorder.events[0].position.y));
}

}  // namespace
