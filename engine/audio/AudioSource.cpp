/*
 * Turns a component's play requests into voices on whichever device is current and keeps the
 * numbers it gets back. _voice holds the main sound, 0 meaning none, and _oneShots the sounds laid
 * over it. Each call asks for the current device anew, so after a device change the old numbers
 * simply match nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Settings are copied but voices are not: the copy starts silent, and destroying it does not stop
// sounds the original started.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentT<AudioSource>(other),
      _clip(other._clip),
      _volume(other._volume),
      _loop(other._loop),
      _mute(other._mute),
      _playOnAwake(other._playOnAwake) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // Only the main voice follows the change; one-shots keep the level they started with.
    AudioDevice::Current().SetVolume(_voice, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    AudioDevice::Current().SetVolume(_voice, EffectiveVolume());
}

void AudioSource::Play() {
    IAudioDevice& device = AudioDevice::Current();
    if (_voice != 0)
        device.Stop(_voice);
    _voice = _clip ? device.Play(_clip, EffectiveVolume(), _loop) : 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip)
        return;
    IAudioDevice& device = AudioDevice::Current();
    // Finished one-shots are dropped here so the list does not grow with every shot.
    std::erase_if(_oneShots, [&device](int voice) { return !device.IsPlaying(voice); });
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    // The scale may exceed 1 but the product is capped: 0.5 * 3 plays at 1.0. Voice 0 means
    // nothing started, so there is nothing to track.
    if (const int voice = device.Play(clip, std::min(EffectiveVolume() * scale, 1.0f), false); voice != 0)
        _oneShots.push_back(voice);
}

void AudioSource::Stop() {
    IAudioDevice& device = AudioDevice::Current();
    if (_voice != 0)
        device.Stop(_voice);
    _voice = 0;
    for (int voice : _oneShots)
        device.Stop(voice);
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    const IAudioDevice& device = AudioDevice::Current();
    if (_voice != 0 && device.IsPlaying(_voice))
        return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&device](int voice) { return device.IsPlaying(voice); });
}

void AudioSource::Awake() {
    if (_playOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Engine
