/*
 * Hands the clip to the current SoundManager when enabled, and does nothing while none exists.
 */
#include "framework/Audio/SoundAnimationPlayer.h"

#include "framework/Audio/SoundManager.h"

namespace Audio {

void SoundAnimationPlayer::OnEnable() {
    if (auto* manager = SoundManager::GetInstance(); manager != nullptr)
        manager->PlaySingle(_audioClip);
}

}  // namespace Audio
