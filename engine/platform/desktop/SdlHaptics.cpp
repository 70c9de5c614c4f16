/*
 * Turns each kind of feedback into a strength and a duration and plays it on one SDL device,
 * either a game controller or a haptic device. Open looks for a device when none is held, both at
 * construction and at the start of each Play. A device that fails to play is closed and forgotten,
 * which lets the next Play search again.
 */
#include "engine/platform/desktop/SdlHaptics.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace Engine {

namespace {

struct Pulse {
    float strength;  // 0..1
    Uint32 milliseconds;
};

Pulse PulseOf(HapticFeedback feedback) {
    switch (feedback) {
        case HapticFeedback::Selection:
            return {0.15f, 20};
        case HapticFeedback::LightImpact:
            return {0.3f, 35};
        case HapticFeedback::MediumImpact:
            return {0.55f, 60};
        case HapticFeedback::HeavyImpact:
            return {0.9f, 110};
        case HapticFeedback::Success:
            return {0.5f, 90};
        case HapticFeedback::Warning:
            return {0.65f, 120};
        case HapticFeedback::Failure:
            return {0.8f, 160};
    }
    // Reached only by a value outside the listed kinds.
    return {0.3f, 40};
}

}  // namespace

// At most one of the two pointers is set, since Open stops as soon as either is held.
struct SdlHaptics::Devices {
    bool subsystems = false;
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;
};

SdlHaptics::SdlHaptics() : _devices(std::make_unique<Devices>()) {
    // If this fails, subsystems stays false and Open returns at once, so this object stays silent
    // for its whole life.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
        Log::InfoFormat("No haptic feedback: {0}", SDL_GetError());
        return;
    }
    _devices->subsystems = true;
    Open();
}

// Devices are closed before the subsystems they belong to are shut down.
SdlHaptics::~SdlHaptics() {
    if (_devices->haptic != nullptr)
        SDL_HapticClose(_devices->haptic);
    if (_devices->controller != nullptr)
        SDL_GameControllerClose(_devices->controller);
    if (_devices->subsystems)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

void SdlHaptics::Open() {
    // A held device is kept: a controller plugged in while a haptic device is open does not
    // replace it.
    if (!_devices->subsystems || _devices->controller != nullptr || _devices->haptic != nullptr)
        return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i))
            continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        // A controller without rumble is closed again and the search moves on to the next one.
        if (controller != nullptr && SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
            _devices->controller = controller;
            return;
        }
        if (controller != nullptr)
            SDL_GameControllerClose(controller);
    }
    if (SDL_NumHaptics() > 0) {
        SDL_Haptic* haptic = SDL_HapticOpen(0);
        if (haptic != nullptr && SDL_HapticRumbleSupported(haptic) == SDL_TRUE &&
            SDL_HapticRumbleInit(haptic) == 0)
            _devices->haptic = haptic;
        else if (haptic != nullptr)
            SDL_HapticClose(haptic);
    }
}

// Reports the result of the last search without starting a new one.
bool SdlHaptics::IsAvailable() const {
    return _devices->controller != nullptr || _devices->haptic != nullptr;
}

void SdlHaptics::Play(HapticFeedback feedback) {
    Open();
    const Pulse pulse = PulseOf(feedback);
    if (_devices->controller != nullptr) {
        // Scales 0..1 to SDL's 16-bit range, for example 0.55 to 36044, and drives both motors
        // equally.
        const auto level = static_cast<Uint16>(pulse.strength * 0xFFFF);
        if (SDL_GameControllerRumble(_devices->controller, level, level, pulse.milliseconds) != 0) {
            // Unplugged: look again next time.
            SDL_GameControllerClose(_devices->controller);
            _devices->controller = nullptr;
        }
    } else if (_devices->haptic != nullptr) {
        if (SDL_HapticRumblePlay(_devices->haptic, pulse.strength, pulse.milliseconds) != 0) {
            // This pulse is lost; clearing the pointer is what allows Open to search again.
            SDL_HapticClose(_devices->haptic);
            _devices->haptic = nullptr;
        }
    }
}

}  // namespace Engine
