#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "engine/platform/IUrlOpener.h"
#include "framework/Common/Config/ApplicationConfig.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/UI/IButton.h"
#include "framework/Common/User/IUserLoggedStream.h"

#include <memory>

namespace Common::User {

// The contact button starts a mail to support whose body carries the user id:
// "mailto:<contactMail>?body=user_id:<GUID>". A click before any user is logged opens nothing.
class UserWantsToContactController : public Common::Rx::BaseController {
public:
    static constexpr const char* ButtonId = "ButtonContact";

    void Initialize() override;
    // The address a click opens for this user.
    static std::string ContactAddress(const ApplicationConfig& config, const User& user);

private:
    friend class Di::Access;
    void Init(Di::Id<"ButtonContact", UI::IButton> button, std::shared_ptr<ApplicationConfig> config,
              std::shared_ptr<IUserLoggedStream> userLoggedStream,
              std::shared_ptr<Engine::IUrlOpener> urlOpener);

    ::Rx::Observable<std::shared_ptr<User>> _clicks;
    std::shared_ptr<ApplicationConfig> _config;
    std::shared_ptr<Engine::IUrlOpener> _urlOpener;
};

}  // namespace Common::User
