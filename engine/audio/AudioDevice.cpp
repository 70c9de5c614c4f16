/*
 * Keeps one device and one listener volume for the whole process in a shared state that is created
 * on first use. Install and SetVolume both push the stored volume into the device, so they may be
 * called in either order. CreateDefault only builds a device, which takes effect once it is passed
 * to Install.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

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
    // The assignment destroys the previous device, so a reference obtained earlier from Current()
    // must not be used afterwards.
    state.device = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    state.device->SetMasterVolume(state.volume);
}

std::unique_ptr<IAudioDevice> AudioDevice::CreateDefault(bool headless) {
    if (!headless) {
        auto opened = SdlMixerAudioDevice::Open();
        if (opened)
            return std::move(opened).Value();
        Log::WarningFormat("Sound is off: {0}", opened.Error());
    }
    return std::make_unique<SilentAudioDevice>();
}

SilentAudioDevice* AudioDevice::Silent() {
    return dynamic_cast<SilentAudioDevice*>(Get().device.get());
}

float AudioListener::Volume() {
    return Get().volume;
}

void AudioListener::SetVolume(float volume) {
    State& state = Get();
    // NaN and infinities become silence; clamp alone would let NaN through.
    state.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    state.device->SetMasterVolume(state.volume);
}

}  // namespace Engine
