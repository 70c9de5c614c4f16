/*
 * Stores for each key the frame number of its latest press and compares it with
 * Time::FrameCount(), so a press expires when the count moves on, without clearing per frame.
 */
#include "engine/core/Keyboard.h"

#include "engine/core/Time.h"

namespace Engine {

Keyboard& Keyboard::Instance() {
    static Keyboard instance;
    return instance;
}

void Keyboard::KeyDown(std::int32_t key) {
    _downFrame[key] = Time::FrameCount();
}

bool Keyboard::WentDown(std::int32_t key) const {
    const auto found = _downFrame.find(key);
    return found != _downFrame.end() && found->second == Time::FrameCount();
}

void Keyboard::Reset() {
    _downFrame.clear();
}

}  // namespace Engine
