/*
 * Pairs each vibration request with the latest value of the setting and plays the feedback if that
 * value is true.
 */
#include "framework/Common/Settings/UserVibrationController.h"

#include "framework/Common/Rx/RxExtensions.h"

namespace Common::User {

void UserVibrationController::Init(std::shared_ptr<IUserWantsToUseVibration> wantsToUseVibration,
                                   std::shared_ptr<IUserUseVibrationStream> useVibrationStream,
                                   std::shared_ptr<Engine::IHaptics> haptics) {
    // The first stream triggers and the second is only sampled, so switching vibration on plays
    // nothing by itself and does not replay an earlier request.
    _requests = RxExtensions::WithLatestFromToTuple(wantsToUseVibration, useVibrationStream);
    _haptics = std::move(haptics);
}

void UserVibrationController::Initialize() {
    _disposable->Add(_requests.Subscribe([this](const std::tuple<Engine::HapticFeedback, bool>& request) {
        const auto& [feedback, enabled] = request;
        if (enabled)
            _haptics->Play(feedback);
    }));
}

}  // namespace Common::User
