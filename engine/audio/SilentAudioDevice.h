#pragma once

#include "engine/audio/IAudioDevice.h"

#include <string>
#include <vector>

namespace Engine {

// Plays nothing but keeps the books: every sound started, at what volume, and for how long it
// "plays" (its length in unscaled time, or until stopped when it loops). Headless runs and tests
// use it to see what would have been heard.
class SilentAudioDevice final : public IAudioDevice {
public:
    struct PlayRecord {
        std::string clip;
        float volume = 1.0f;        // the voice's own volume
        float masterVolume = 1.0f;  // the listener's volume when it started
        bool loop = false;
        double startTime = 0.0;  // unscaled seconds
    };

    const char* Name() const override { return "silent"; }
    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetMasterVolume(float volume) override { _masterVolume = volume; }
    float MasterVolume() const override { return _masterVolume; }

    const std::vector<PlayRecord>& Played() const { return _played; }
    std::size_t PlayingCount() const;
    void ClearRecords() { _played.clear(); }

private:
    struct Voice {
        int id;
        double endTime;  // infinity for a loop
        bool stopped;
    };

    std::vector<PlayRecord> _played;
    std::vector<Voice> _voices;
    float _masterVolume = 1.0f;
};

}  // namespace Engine
