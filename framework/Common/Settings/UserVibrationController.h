#pragma once

#include "di/Access.h"
#include "engine/platform/IHaptics.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/Settings/IUserUseVibrationStream.h"
#include "framework/Common/Settings/IUserWantsToUseVibration.h"
#include "rx/Observable.h"

#include <memory>
#include <tuple>

namespace Common::User {

// Plays each requested haptic feedback when vibration is enabled; a request before the setting
// is known is dropped.
class UserVibrationController : public Common::Rx::BaseController {
public:
    void Initialize() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IUserWantsToUseVibration> wantsToUseVibration,
              std::shared_ptr<IUserUseVibrationStream> useVibrationStream,
              std::shared_ptr<Engine::IHaptics> haptics);

    ::Rx::Observable<std::tuple<Engine::HapticFeedback, bool>> _requests;
    std::shared_ptr<Engine::IHaptics> _haptics;
};

}  // namespace Common::User
