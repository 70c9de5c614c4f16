/*
 * Builds a localised text around the share link on each click and passes it to the share sheet.
 */
#include "framework/Common/Settings/UserWantsToShareController.h"

#include "framework/Localization/LocalizationManager.h"

namespace Common::User {

std::string UserWantsToShareController::ShareText(const ApplicationConfig& config) {
    // The link is a format argument, so the translation stored under the term decides where it
    // appears in the text.
    return Localization::LocalizationManager::Instance().GetTranslationFormat(ShareTextTerm,
                                                                              config.AttributionShareLink());
}

void UserWantsToShareController::Init(Di::Id<"ButtonShare", UI::IButton> button,
                                      std::shared_ptr<ApplicationConfig> config,
                                      std::shared_ptr<Engine::IShareSheet> shareSheet) {
    _clicks = button->OnClick();
    _config = std::move(config);
    _shareSheet = std::move(shareSheet);
}

void UserWantsToShareController::Initialize() {
    // The text is made inside the handler, so a language change between two clicks shows in the
    // second one.
    _disposable->Add(_clicks.Subscribe([this] { _shareSheet->ShareText(ShareText(*_config)); }));
}

}  // namespace Common::User
