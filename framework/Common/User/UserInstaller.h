#pragma once

#include "di/Installer.h"
#include "framework/Common/UI/IButton.h"

namespace Common::User {

// The user's scene wiring: login, settings and their controls, the user's actions, progression
// and the hint request chain.
//
// Needs from its contexts: the logged-user stream (LoggedUserInstaller), ApplicationConfig, the
// scene's composite disposable, the platform's IUrlOpener and IShareSheet, every button and
// toggle under its id ("ButtonEn"... "ButtonPt", "ToggleSound", "ToggleVibration",
// "ButtonContact", "ButtonShare", "ButtonOtherApps", and the list "ButtonRateMe"); optionally
// Engine::IHaptics, IListenerVolume, ISoundAvailability and Engine::IWallClock. With
// bindUserUsedHint, also ILevelInitializedStream and IHintConfigStream.
class UserInstaller : public Di::Installer {
public:
    static constexpr const char* UserWantsToUseHintsByButton = "UserWantsToUseHintsByButton";

    UI::ButtonList useHintButtons;
    bool bindHintByClick = true;
    bool bindHintByClickSimple = true;
    bool bindUserUsedHint = false;

    void InstallBindings(Di::Container& container) override;
};

}  // namespace Common::User
