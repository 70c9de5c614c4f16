/*
 * Records the frame of a press before announcing it, so a subscriber that asks WentDownThisFrame()
 * already gets true.
 */
#include "framework/Android/BackKeySource.h"

#include "engine/core/Time.h"

namespace Android {

void BackKeySource::Press() {
    _lastPressFrame = Engine::Time::FrameCount();
    _pressed.OnNext(::Rx::Unit{});
}

bool BackKeySource::WentDownThisFrame() const {
    return _lastPressFrame != NeverPressed && _lastPressFrame == Engine::Time::FrameCount();
}

}  // namespace Android
