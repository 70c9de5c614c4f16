/*
 * Picks the vibration stream once, in Init: a constant false without usable haptics, otherwise the
 * stored flag compared with the configured default.
 */
#include "framework/Common/Settings/UserUseVibrationStream.h"

#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "rx/operators/Creation.h"

namespace Common::User {

void UserUseVibrationStream::Init(std::shared_ptr<ApplicationConfig> applicationConfig,
                                  Di::Optional<Engine::IHaptics> haptics) {
    if (!haptics || !haptics->IsAvailable()) {
        SetObservable(::Rx::Return(false));
        return;
    }
    const bool defaultOn = applicationConfig->DefaultVibrationOn();
    // Deferred: a subscriber must start from the value stored when it subscribes.
    SetObservable(::Rx::Defer([defaultOn] {
        // With a default of true, stored false gives true and stored true gives false; with a
        // default of false, the stored value passes unchanged.
        return PlayerPrefsStream::GetInstance().GetBoolStreamForKey(ToggleId).Select(
            [defaultOn](bool stored) { return stored != defaultOn; });
    }));
}

}  // namespace Common::User
