#pragma once

#include "di/Access.h"
#include "di/IInitializable.h"
#include "di/Optional.h"
#include "engine/core/WallClock.h"
#include "framework/Common/Config/ApplicationConfig.h"
#include "framework/Common/User/IUserLoggedStream.h"

#include <memory>

namespace Common::User {

// Loads the stored user, or creates a new one, and publishes it once when the scene starts.
class UserLoginController : public Di::IInitializable {
public:
    void Initialize() override;
    // The user stored under the "GUID" entry, or null when there is none or it cannot be read.
    std::shared_ptr<User> GetLocalUser();

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IUserLogger> userLogger, std::shared_ptr<ApplicationConfig> applicationConfig,
              Di::Optional<Engine::IWallClock> clock);

    std::shared_ptr<IUserLogger> _userLogger;
    std::shared_ptr<ApplicationConfig> _applicationConfig;
    std::shared_ptr<const Engine::IWallClock> _clock;
};

}  // namespace Common::User
