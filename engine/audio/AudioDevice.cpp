/*
 * Keeps one process-wide audio device and master volume in a function-local static, created on
 * first use; the volume is stored apart from the device so that it survives a change of device.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

struct State {
    std::unique_ptr<IAudioDevice> device = std::make_unique<SilentAudioDevice>();
    float volume = 1.0f;
};

State& Get() {
    static State state;
    return state;
}

}  // namespace

IAudioDevice& AudioDevice::Current() {
    return *Get().device;
}

void AudioDevice::Install(std::unique_ptr<IAudioDevice> device) {
    State& state = Get();
    // Destroys the previous device, so references obtained from Current() must not be used
    // afterwards. Null installs a silent device, which keeps Current() valid.
    state.device = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    state.device->SetMasterVolume(state.volume);
}

SilentAudioDevice* AudioDevice::Silent() {
    return dynamic_cast<SilentAudioDevice*>(Get().device.get());
}

float AudioListener::Volume() {
    return Get().volume;
}

void AudioListener::SetVolume(float volume) {
    State& state = Get();
    // NaN and both infinities become 0; clamp alone would let NaN through.
    state.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    state.device->SetMasterVolume(state.volume);
}

}  // namespace Engine
