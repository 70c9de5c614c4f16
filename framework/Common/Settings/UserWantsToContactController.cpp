/*
 * Turns a click on the contact button into a mail link for the latest logged user and hands it to
 * the URL opener. The link is built at the click, not in Init.
 */
#include "framework/Common/Settings/UserWantsToContactController.h"

#include "framework/Common/Rx/RxExtensions.h"

namespace Common::User {

std::string UserWantsToContactController::ContactAddress(const ApplicationConfig& config, const User& user) {
    // Both values go into the link as they stand, without URL escaping; a Guid of 42 gives the
    // body user_id:42.
    return "mailto:" + config.contactMail + "?body=user_id:" + user.Guid();
}

void UserWantsToContactController::Init(Di::Id<"ButtonContact", UI::IButton> button,
                                        std::shared_ptr<ApplicationConfig> config,
                                        std::shared_ptr<IUserLoggedStream> userLoggedStream,
                                        std::shared_ptr<Engine::IUrlOpener> urlOpener) {
    // Only the user is kept from each pair. The click triggers, so a login alone opens nothing,
    // and a click after a change of user takes the new one.
    _clicks = RxExtensions::WithLatestFromSelectRight(button->OnClick(), userLoggedStream);
    _config = std::move(config);
    _urlOpener = std::move(urlOpener);
}

void UserWantsToContactController::Initialize() {
    _disposable->Add(_clicks.Subscribe(
        [this](const std::shared_ptr<User>& user) { _urlOpener->OpenUrl(ContactAddress(*_config, *user)); }));
}

}  // namespace Common::User
