#pragma once

#include "engine/audio/IAudioDevice.h"
#include "engine/core/Result.h"

#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Engine {

// Sound through SDL_mixer: one mixer channel per voice, clips decoded once and kept while they
// are alive.
class SdlMixerAudioDevice final : public IAudioDevice {
public:
    // Opens the default output with `voices` mixer channels; the error text says why it could not.
    static Result<std::unique_ptr<SdlMixerAudioDevice>> Open(int voices = 32);
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    const char* Name() const override { return "SDL_mixer"; }
    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return _masterVolume; }

private:
    struct Decoded {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    explicit SdlMixerAudioDevice(int voices);
    Mix_Chunk* Decode(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseDeadClips();
    int ChannelOf(int voice) const;

    std::unordered_map<const AudioClip*, Decoded> _decoded;
    std::vector<int> _channelVoice;  // voice playing on each mixer channel (0: none)
    float _masterVolume = 1.0f;
};

// The SDL_mixer device, or a silent one (with a warning saying why) when there is no sound.
std::unique_ptr<IAudioDevice> CreateDefaultAudioDevice(bool headless);

}  // namespace Engine
