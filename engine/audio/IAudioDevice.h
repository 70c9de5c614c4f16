#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;

// Where sounds go: the SDL_mixer device when there is sound hardware, the silent device
// otherwise (headless runs, tests). Voices are identified by numbers above 0; 0 means none.
// Main thread only.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    virtual const char* Name() const = 0;
    // Starts the clip; returns its voice, or 0 when it cannot be played (no free voice, a clip
    // the device cannot decode).
    virtual int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Multiplies every voice (the listener's volume).
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;

protected:
    // Voice numbers are unique across devices, so a voice kept from a replaced device never
    // names a voice of the new one.
    static int NextVoice() {
        static int next = 0;
        return ++next;
    }
};

}  // namespace Engine
