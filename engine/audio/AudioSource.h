#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

// Plays clips on the current audio device: one main clip (Play, Stop, IsPlaying) and any number
// of one-shots over it. Disabling or destroying the source stops what it plays.
class AudioSource : public ComponentT<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Starts the main clip from the beginning (stopping it first if it plays).
    void Play();
    // Plays a clip once over whatever plays; volumeScale multiplies the source's volume.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the main clip and the one-shots.
    void Stop();
    // The main clip or a one-shot is playing.
    bool IsPlaying() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    float EffectiveVolume() const { return _mute ? 0.0f : _volume; }

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;  // 0..1
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
    int _voice = 0;
    std::vector<int> _oneShots;
};

}  // namespace Engine
