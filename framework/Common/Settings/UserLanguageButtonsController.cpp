/*
 * Pairs six buttons with language codes and updates them on each value of the selected-language
 * stream. Init only stores the buttons and the stream; the subscription starts in Initialize, so
 * Init must come first.
 */
#include "framework/Common/Settings/UserLanguageButtonsController.h"

#include "framework/Common/Settings/LanguageSelectionStream.h"

namespace Common::User {

void UserLanguageButtonsController::Init(
    Di::Id<"ButtonEn", UI::IButton> enButton, Di::Id<"ButtonDe", UI::IButton> deButton,
    Di::Id<"ButtonFr", UI::IButton> frButton, Di::Id<"ButtonIt", UI::IButton> itButton,
    Di::Id<"ButtonSp", UI::IButton> spButton, Di::Id<"ButtonPt", UI::IButton> ptButton,
    std::shared_ptr<IUserLanguageSelectedStream> userLanguageSelectedStream) {
    _buttons = {{
        {enButton.Get(), LanguageSelectionStream::enCode()},
        {deButton.Get(), LanguageSelectionStream::deCode()},
        {frButton.Get(), LanguageSelectionStream::frCode()},
        {itButton.Get(), LanguageSelectionStream::itCode()},
        {spButton.Get(), LanguageSelectionStream::spCode()},
        {ptButton.Get(), LanguageSelectionStream::ptCode()},
    }};
    _language = ::Rx::AsObservable(userLanguageSelectedStream);
}

void UserLanguageButtonsController::Initialize() {
    _disposable->Add(_language.Subscribe([this](const std::string& language) {
        // Every button is set on each value, so the one for the previous language comes back on: a
        // change from deCode() to frCode() enables deButton and disables frButton. A language
        // equal to none of the codes leaves all six interactable.
        for (auto& [button, code] : _buttons)
            button->SetInteractable(language != code);
    }));
}

}  // namespace Common::User
