/*
 * Feeds hand-made SDL window events to ApplyWindowFocusEvent and checks the focus and pause state
 * they leave in ApplicationFocus. Focus and pause are independent: losing focus does not pause,
 * and minimising or hiding pauses without touching focus. The state is one shared instance, so
 * each test resets it before use and again at the end.
 */
#include "engine/window/WindowFocus.h"

#include "engine/core/ApplicationFocus.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// The event is zeroed first, so fields the test does not set hold no stray values.
SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

// Each window event, from a focused and running start: what the state becomes, and which
// pause changes the listeners heard.
TEST(WindowFocus, WindowEventsSetTheFocusAndThePause) {
    struct Case {
        const char* name;
        std::vector<Uint8> events;
        bool focused;
        bool paused;
        std::vector<bool> heard;
    };
    const Case cases[] = {
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, false, false, {}},
        {"focus lost, gained", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, true, false, {}},
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, true, true, {true}},
        {"minimised, restored",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         true,
         false,
         {true, false}},
        {"hidden, shown", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, true, false, {true, false}},
        {"hidden twice: one change", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_HIDDEN}, true, true, {true}},
        {"resized: nothing", {SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_MOVED}, true, false, {}},
    };
    Engine::ApplicationFocus& focus = Engine::ApplicationFocus::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        focus.Reset();
        std::vector<bool> heard;
        // The listener writes to a vector that lives for this round only, so it must not be called
        // once the round is over.
        focus.AddPauseListener([&heard](bool paused) { heard.push_back(paused); });
        for (Uint8 which : c.events)
            Engine::ApplyWindowFocusEvent(WindowEvent(which), focus);
        EXPECT_EQ(focus.HasFocus(), c.focused);
        EXPECT_EQ(focus.IsPaused(), c.paused);
        EXPECT_EQ(heard, c.heard);
    }
    // The instance outlives the test, and its state would otherwise carry over into whichever test
    // runs next.
    focus.Reset();
}

TEST(WindowFocus, OnlyWindowEventsCount) {
    Engine::ApplicationFocus& focus = Engine::ApplicationFocus::Instance();
    focus.Reset();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // SDL_Event is a union whose members share the type field at the front, so this write leaves
    // the type as SDL_KEYDOWN.
    key.window.event = SDL_WINDOWEVENT_FOCUS_LOST;  // the same bytes in another event kind
    EXPECT_FALSE(Engine::ApplyWindowFocusEvent(key, focus));
    EXPECT_TRUE(focus.HasFocus());
    // The return value tells whether the event was taken: true for the window event, false for the
    // key.
    EXPECT_TRUE(Engine::ApplyWindowFocusEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), focus));
    EXPECT_FALSE(focus.HasFocus());
    focus.Reset();
}

}  // namespace
