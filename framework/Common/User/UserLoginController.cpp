/*
 * Reads the GUID entry from the obscured store, loads the record kept under it, and passes the
 * user to the logger at startup. The lookup stays separate from the publishing, so it can be
 * called without logging anyone in.
 */
#include "framework/Common/User/UserLoginController.h"

#include "engine/core/Log.h"
#include "framework/Common/Persistence/DataStorage.h"

namespace Common::User {

void UserLoginController::Init(std::shared_ptr<IUserLogger> userLogger,
                               std::shared_ptr<ApplicationConfig> applicationConfig,
                               Di::Optional<Engine::IWallClock> clock) {
    _userLogger = std::move(userLogger);
    _applicationConfig = std::move(applicationConfig);
    _clock = clock.Get();
}

void UserLoginController::Initialize() {
    std::shared_ptr<User> user = GetLocalUser();
    // A missing GUID and an unreadable record both come back as null, so either one leads to a new
    // user built from the configuration.
    if (!user)
        user = std::make_shared<User>(*_applicationConfig, _clock);
    _userLogger->Log(user);
}

std::shared_ptr<User> UserLoginController::GetLocalUser() {
    std::string guid = DataStorage::ObscuredStore().GetString(UserData::GuidPrefsKey);
    if (guid.empty())
        return nullptr;
    std::optional<UserData> data = DataStorage::LoadFromObscuredPref<UserData>(guid);
    if (!data)
        return nullptr;
    // Saves go under the record's own GUID: it must be the one "GUID" names, or the next
    // launch would read the old record again.
    if (data->guid != guid) {
        Engine::Log::WarningFormat("The user record under {0} names another GUID; it is kept under {0}",
                                   guid);
        data->guid = guid;
    }
    // The record is moved into the user, so data must not be read after this.
    return std::make_shared<User>(std::move(*data), _clock);
}

}  // namespace Common::User
