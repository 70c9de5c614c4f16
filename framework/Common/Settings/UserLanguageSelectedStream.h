#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/RepeatableStream.h"
#include "framework/Common/Settings/ILanguageSelectionStream.h"
#include "framework/Common/Settings/IUserLanguageSelectedStream.h"
#include "framework/Common/User/IUserLoggedStream.h"

#include <memory>

namespace Common::User {

// Applies each selected language (localisation manager, then the user record, saved) and
// publishes the user's language: at login and after every change. The change runs once per
// selection however many listen.
class UserLanguageSelectedStream : public Common::Rx::RepeatableStream<std::string>,
                                   public IUserLanguageSelectedStream {
public:
    using Common::Rx::RepeatableStream<std::string>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IUserLoggedStream> userLoggedStream,
              std::shared_ptr<ILanguageSelectionStream> languageSelectionStream);
};

}  // namespace Common::User
