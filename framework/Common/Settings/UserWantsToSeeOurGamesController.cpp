/*
 * Opens a fixed address on each click of one button. Init stores the click stream and the opener,
 * and nothing is subscribed until Initialize.
 */
#include "framework/Common/Settings/UserWantsToSeeOurGamesController.h"

namespace Common::User {

void UserWantsToSeeOurGamesController::Init(Di::Id<"ButtonOtherApps", UI::IButton> button,
                                            std::shared_ptr<ApplicationConfig> /*config*/,
                                            std::shared_ptr<Engine::IUrlOpener> urlOpener) {
    _clicks = button->OnClick();
    _urlOpener = std::move(urlOpener);
}

void UserWantsToSeeOurGamesController::Initialize() {
    _disposable->Add(_clicks.Subscribe([this] { _urlOpener->OpenUrl(uri); }));
}

}  // namespace Common::User
