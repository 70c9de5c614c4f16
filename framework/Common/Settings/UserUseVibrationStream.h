#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "engine/platform/IHaptics.h"
#include "framework/Common/Config/ApplicationConfig.h"
#include "framework/Common/Rx/SimpleStream.h"
#include "framework/Common/Settings/IUserUseVibrationStream.h"

#include <memory>

namespace Common::User {

// Enabled = stored "ToggleVibration" XOR the platform default, read for each subscriber when it
// subscribes; just false on a device without haptic feedback (or with no haptics service bound).
class UserUseVibrationStream : public Common::Rx::SimpleStream<bool>, public IUserUseVibrationStream {
public:
    static constexpr const char* ToggleId = "ToggleVibration";

    using Common::Rx::SimpleStream<bool>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ApplicationConfig> applicationConfig, Di::Optional<Engine::IHaptics> haptics);
};

}  // namespace Common::User
