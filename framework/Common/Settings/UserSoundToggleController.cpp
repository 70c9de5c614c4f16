/*
 * Keeps a toggle, a stored flag and up to two sound outputs in step. The stored flag means muted,
 * the opposite of the toggle, so it is negated on both writing and reading.
 */
#include "framework/Common/Settings/UserSoundToggleController.h"

#include "framework/Common/Persistence/PlayerPrefsStream.h"

namespace Common::User {

void UserSoundToggleController::Init(Di::Id<"ToggleSound", UI::IToggle> toggle,
                                     Di::Optional<IListenerVolume> listenerVolume,
                                     Di::Optional<ISoundAvailability> soundAvailability) {
    _toggle = toggle.Get();
    _listenerVolume = listenerVolume.Get();
    _soundAvailability = soundAvailability.Get();
}

// Either output may be null and is then skipped; the volume is all or nothing, 1.0 or 0.0.
void UserSoundToggleController::Apply(bool soundOn) {
    if (_listenerVolume)
        _listenerVolume->SetGlobalVolume(soundOn ? 1.0f : 0.0f);
    if (_soundAvailability)
        _soundAvailability->SetAvailable(soundOn);
}

void UserSoundToggleController::Initialize() {
    _disposable->Add(_toggle->OnValueChanged().Subscribe([this](bool active) {
        PlayerPrefsStream::GetInstance().SetBoolValue(Id, !active);
        Apply(active);
    }));
    bool muted = PlayerPrefsStream::GetInstance().GetBoolValue(Id);
    // Set would emit on a difference and make the subscription above write the setting back. The
    // silent call emits nothing, so Apply has to be called directly.
    _toggle->SetWithoutNotify(!muted);
    Apply(!muted);
}

}  // namespace Common::User
