#pragma once

#include "engine/audio/IAudioDevice.h"

#include <memory>

namespace Engine {

class SilentAudioDevice;

// The process's audio device. Until the app installs one it is a silent device, so audio sources
// work everywhere; the device installed last wins. The sound card's device is a backend of its own
// (engine/audio/sdl), which only the app links.
class AudioDevice {
public:
    static IAudioDevice& Current();
    // Installs a device (null: back to a new silent one). Voices of the old device stop.
    static void Install(std::unique_ptr<IAudioDevice> device);
    // The current device when it is the silent one (tests read its records), else null.
    static SilentAudioDevice* Silent();
};

// The listener: one global volume over every sound.
class AudioListener {
public:
    static float Volume();
    // Clamped to 0..1; applied to the current device and to any device installed later.
    static void SetVolume(float volume);
};

}  // namespace Engine
