#include "game/Scene/LocalizedLabel.h"

#include "framework/Localization/LocalizationManager.h"
#include "rx/Observable.h"

std::string LocalizedLabel::TextOf(const std::string& term) {
    auto& localization = Localization::LocalizationManager::Instance();
    if (localization.HasTranslation(term, localization.CurrentLanguageCode()))
        return localization.GetTranslation(term);
    return term;
}

void LocalizedLabel::Init(
    std::shared_ptr<Common::User::IUserLanguageSelectedStream> userLanguageSelectedStream) {
    // The language stream answers once the tables are switched: the term is read again then.
    SetObservable(
        Rx::AsObservable(userLanguageSelectedStream).StartWith(std::string()).Do([this](const std::string&) {
            if (component != nullptr)
                component->SetText(TextOf(_term));
        }));
}
