/*
 * Builds a routine that waits one frame, then goes on waiting while the animation exists and
 * plays.
 */
#include "framework/Common/Anim/LegacyAnimationExtension.h"

#include "engine/anim/Animation.h"

#include <memory>

namespace Common {

std::optional<FrameRoutine> LegacyAnimationExtension::WhilePlaying(Engine::Animation* animation) {
    if (animation == nullptr)
        return std::nullopt;
    std::weak_ptr<const void> alive = animation->Lifetime();
    auto firstStep = std::make_shared<bool>(true);
    return FrameRoutine([animation, alive, firstStep] {
        if (*firstStep) {
            *firstStep = false;
            return true;
        }
        // Expiry is tested first, so the raw pointer is not used once the animation is gone.
        return !alive.expired() && animation->IsPlaying();
    });
}

}  // namespace Common
