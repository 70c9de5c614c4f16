#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "framework/Analytics/IAttributionSdk.h"
#include "framework/Analytics/ICrashReporter.h"
#include "framework/Analytics/IRemoteConfigFetchedStream.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "rx/Observable.h"

#include <memory>
#include <string>

namespace Analytics {

// Tells analytics, the attribution SDK and the crash reporter who the user is: the user id and
// environment of every logged user, the experiment of every remote configuration, and the
// advertising identifier once the attribution SDK knows it.
class StartupAnalyticsEventsController : public Common::Rx::BaseController {
public:
    static constexpr const char* Environment = "environment";
    static constexpr const char* UserId = "user_id";
    static constexpr const char* Experiment = "experiment";
    static constexpr const char* Env = "prod";
    static constexpr const char* AdjustAdid = "adjust_adid";

    void Initialize() override;

    // Sends the attribution SDK's advertising identifier (user property and crash metadata) when
    // it is known and differs from the last one sent by any controller.
    static void SetAdid(const IAttributionSdk& attribution, ICrashReporter& crashReporter);
    // The last advertising identifier sent; empty until one is.
    static const std::string& SavedAdid() { return SAVED_ADID; }
    // Forgets it, as at start-up (for tests).
    static void ResetSavedAdid() { SAVED_ADID.clear(); }
    // The version of the running build, handed to analytics and the crash reporter at start-up;
    // empty: none is handed.
    static void SetAppVersion(std::string version) { APP_VERSION = std::move(version); }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::User::IUserLoggedStream> userLogged,
              Di::Optional<IRemoteConfigFetchedStream> remoteConfigFetched,
              std::shared_ptr<IAttributionSdk> attribution, std::shared_ptr<ICrashReporter> crashReporter);

    void OnUserLogged(const Common::User::User& user);
    void OnRemoteConfig(const IRemoteConfig& remoteConfig);

    // Shared by every instance, so that a new scene does not send the identifier again.
    static inline std::string SAVED_ADID;
    static inline std::string APP_VERSION;

    ::Rx::Observable<std::shared_ptr<Common::User::User>> _userLogged;
    ::Rx::Observable<std::shared_ptr<const IRemoteConfig>> _remoteConfigFetched;
    std::shared_ptr<IAttributionSdk> _attribution;
    std::shared_ptr<ICrashReporter> _crashReporter;
};

}  // namespace Analytics
