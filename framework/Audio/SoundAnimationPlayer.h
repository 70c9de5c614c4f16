#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace Engine {
class AudioClip;
}

namespace Audio {

// Plays its clip through the sound manager each time it is enabled (a panel appearing, an icon
// popping in).
class SoundAnimationPlayer : public Engine::ComponentT<SoundAnimationPlayer> {
public:
    SoundAnimationPlayer() = default;
    explicit SoundAnimationPlayer(std::shared_ptr<const Engine::AudioClip> audioClip)
        : _audioClip(std::move(audioClip)) {}

    const std::shared_ptr<const Engine::AudioClip>& Clip() const { return _audioClip; }
    void SetClip(std::shared_ptr<const Engine::AudioClip> clip) { _audioClip = std::move(clip); }

protected:
    void OnEnable() override;

private:
    std::shared_ptr<const Engine::AudioClip> _audioClip;
};

}  // namespace Audio
