/*
 * Merges two sources into one language stream: selections, each paired with the latest logged
 * user, and logins. Both branches end by reading the language from the user, so listeners get it
 * from a single source.
 */
#include "framework/Common/Settings/UserLanguageSelectedStream.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "framework/Localization/LocalizationManager.h"

namespace Common::User {

void UserLanguageSelectedStream::Init(std::shared_ptr<IUserLoggedStream> userLoggedStream,
                                      std::shared_ptr<ILanguageSelectionStream> languageSelectionStream) {
    // The selection triggers and the user is only sampled, so a selection made before any login is
    // dropped.
    auto changed = RxExtensions::WithLatestFromToTuple(languageSelectionStream, userLoggedStream)
                       .Select([](const std::tuple<std::string, std::shared_ptr<User>>& selection) {
                           const auto& [code, user] = selection;
                           // Comes before LanguageChanged, which is given no code and so depends
                           // on the manager already holding the new language.
                           Localization::LocalizationManager::Instance().SetCurrentLanguageCode(code);
                           user->LanguageChanged();
                           return user->Language();
                       });
    auto atLogin = ::Rx::AsObservable(userLoggedStream).Select([](const std::shared_ptr<User>& user) {
        return user->Language();
    });
    SetObservable(changed.Merge(atLogin));
}

}  // namespace Common::User
