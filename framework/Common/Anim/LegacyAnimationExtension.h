#pragma once

#include "framework/Common/Anim/FrameRoutine.h"

#include <optional>

namespace Engine {
class Animation;
}

namespace Common {

class LegacyAnimationExtension {
public:
    LegacyAnimationExtension() = delete;

    // The routine that waits for an animation to stop playing: its first step always waits one
    // frame; every later step ends it when the animation no longer plays (or no longer exists).
    // None for an absent animation.
    static std::optional<FrameRoutine> WhilePlaying(Engine::Animation* animation);
};

}  // namespace Common
