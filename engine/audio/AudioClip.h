#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A sound read from a WAV file (PCM, 8 or 16 bits, mono or stereo). The file's bytes are kept so
// that an audio device can decode them; headless code only needs the duration.
class AudioClip {
public:
    static Result<std::shared_ptr<AudioClip>> LoadWav(const std::filesystem::path& path);
    // `name` names the clip in logs and play records.
    static Result<std::shared_ptr<AudioClip>> FromWavBytes(std::string name, std::vector<std::uint8_t> bytes);

    const std::string& Name() const { return _name; }
    int Frequency() const { return _frequency; }  // samples per second
    int Channels() const { return _channels; }
    std::int64_t SampleFrames() const { return _frames; }
    float Length() const;  // seconds
    const std::vector<std::uint8_t>& WavBytes() const { return _bytes; }

private:
    AudioClip() = default;

    std::string _name;
    int _frequency = 0;
    int _channels = 0;
    std::int64_t _frames = 0;
    std::vector<std::uint8_t> _bytes;
};

}  // namespace Engine
