#pragma once

#include "engine/render/Rect.h"

namespace Engine {

// The size of the game's screen in pixels and the part of it that is safe from notches and
// rounded corners. The window (or the headless --screen option) sets it; everything that measures
// the screen reads it here. Pixel coordinates start at the bottom-left corner, y upwards.
// Main thread only.
class Screen {
public:
    static constexpr int DefaultWidth = 720;    // pixels
    static constexpr int DefaultHeight = 1280;  // pixels

    static int Width();
    static int Height();
    // Sizes below one pixel are raised to one, so that nothing divides by a zero screen.
    static void SetResolution(int width, int height);

    // The whole screen unless a safe area was set; setting a new resolution keeps an explicit
    // safe area as it is.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& area);
    // Back to following the whole screen.
    static void ClearSafeArea();

    // Default resolution, no explicit safe area. Tests call this in set-up.
    static void Reset();
};

}  // namespace Engine
