#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace Engine {

enum class PointerPhase { Down, Move, Up, Cancel };

const char* ToString(PointerPhase phase);

// One raw pointer event, as the window reports it before any UI routing.
//
// Coordinates are drawable pixels (the GL framebuffer's size, which differs from the window's
// size in points on high-DPI screens) with the origin at the BOTTOM-LEFT corner of the screen and
// y growing UPWARDS, the same frame as the screen's safe area. A pointer inside the window lies in
// [0, width) × (0, height].
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    // 0 for the mouse; touch fingers get small ids from 1 in the order they touch down.
    int pointerId = 0;
    glm::vec2 position{0.0f};  ///< pixels, bottom-left origin, y up
    double time = 0.0;         ///< s, the platform clock's reading when the event arrived
};

}  // namespace Engine
