/*
 * Keeps the screen size and an optional safe area in one state object per thread, which all the
 * static methods reach through State().
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <optional>

namespace Engine {
namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    std::optional<Rect> safeArea;
};

ScreenState& State() {
    // Per thread, like the clocks: a headless simulation thread sets the screen it plays on.
    thread_local ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

void Screen::SetResolution(int width, int height) {
    State().width = std::max(width, 1);
    State().height = std::max(height, 1);
}

Rect Screen::SafeArea() {
    const ScreenState& state = State();
    if (state.safeArea)
        return *state.safeArea;
    // Built from the current size on each call, so it follows later resolution changes.
    return {0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)};
}

void Screen::SetSafeArea(const Rect& area) {
    State().safeArea = area;
}

void Screen::ClearSafeArea() {
    State().safeArea.reset();
}

void Screen::Reset() {
    // Affects the calling thread's screen only, as the state is thread-local.
    State() = ScreenState{};
}

}  // namespace Engine
