/*
 * Converts between the toggle's position and the stored flag; the same comparison with the default
 * works in both directions.
 */
#include "framework/Common/Settings/UserVibrationToggleController.h"

#include "framework/Common/Persistence/PlayerPrefsStream.h"

namespace Common::User {

void UserVibrationToggleController::Init(Di::Id<"ToggleVibration", UI::IToggle> toggle,
                                         std::shared_ptr<ApplicationConfig> applicationConfig) {
    _toggle = toggle.Get();
    _applicationConfig = std::move(applicationConfig);
}

void UserVibrationToggleController::Initialize() {
    const bool defaultOn = _applicationConfig->DefaultVibrationOn();
    _disposable->Add(_toggle->OnValueChanged().Subscribe([defaultOn](bool active) {
        // With a default of true, toggle on stores false and toggle off stores true; with a
        // default of false, the position is stored as it is.
        PlayerPrefsStream::GetInstance().SetBoolValue(Id, active != defaultOn);
    }));
    // Restored silently, so showing the stored state does not write it again.
    _toggle->SetWithoutNotify(PlayerPrefsStream::GetInstance().GetBoolValue(Id) != defaultOn);
}

}  // namespace Common::User
