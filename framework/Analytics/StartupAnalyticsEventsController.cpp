/*
 * Tells analytics, the attribution SDK and the crash reporter who is playing and which experiment
 * applies. Initialize hands over the application version, then subscribes to the logged user and,
 * when there is one, to the remote configuration. Init must run first, as it fills the streams and
 * services used there.
 */
#include "framework/Analytics/StartupAnalyticsEventsController.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "framework/Firebase/Analytics/FirebaseAnalytics.h"

namespace Analytics {

using Firebase::Analytics::FirebaseAnalytics;

void StartupAnalyticsEventsController::Init(std::shared_ptr<Common::User::IUserLoggedStream> userLogged,
                                            Di::Optional<IRemoteConfigFetchedStream> remoteConfigFetched,
                                            std::shared_ptr<IAttributionSdk> attribution,
                                            std::shared_ptr<ICrashReporter> crashReporter) {
    // Null users are dropped here, which is what lets the subscriber in Initialize dereference the
    // pointer without a check; configurations get the same treatment.
    _userLogged = Common::RxExtensions::WhereNotNull(userLogged);
    if (remoteConfigFetched)
        _remoteConfigFetched = Common::RxExtensions::WhereNotNull(remoteConfigFetched.Get());
    _attribution = std::move(attribution);
    _crashReporter = std::move(crashReporter);
}

void StartupAnalyticsEventsController::Initialize() {
    // Set before the subscriptions, so the version is already in place when a user or a
    // configuration is handled. An empty version is not reported.
    if (!APP_VERSION.empty()) {
        FirebaseAnalytics::Instance().SetAppVersion(APP_VERSION);
        _crashReporter->SetAppVersion(APP_VERSION);
    }
    _disposable->Add(_userLogged.Subscribe(
        [this](const std::shared_ptr<Common::User::User>& user) { OnUserLogged(*user); }));
    // Without a configuration stream the observable was left unset in Init, and the experiment is
    // simply not reported.
    if (_remoteConfigFetched)
        _disposable->Add(_remoteConfigFetched.Subscribe(
            [this](const std::shared_ptr<const IRemoteConfig>& config) { OnRemoteConfig(*config); }));
}

void StartupAnalyticsEventsController::OnUserLogged(const Common::User::User& user) {
    auto& analytics = FirebaseAnalytics::Instance();
    analytics.SetUserId(user.Guid());
    analytics.SetUserProperty(Environment, Env);
    _attribution->AddSessionCallbackParameter(UserId, user.Guid());
    _crashReporter->SetUserMetadata(UserId, user.Guid());
    _crashReporter->SetUserMetadata(Environment, Env);
    // Tried at login, but the SDK may not know its identifier yet, in which case nothing is
    // recorded.
    SetAdid(*_attribution, *_crashReporter);
}

void StartupAnalyticsEventsController::OnRemoteConfig(const IRemoteConfig& remoteConfig) {
    FirebaseAnalytics::Instance().SetUserProperty(Experiment, remoteConfig.UserExperiment());
    _crashReporter->SetUserMetadata(Experiment, remoteConfig.UserExperiment());
}

void StartupAnalyticsEventsController::SetAdid(const IAttributionSdk& attribution,
                                               ICrashReporter& crashReporter) {
    std::string adid = attribution.Adid();
    // An unchanged identifier is not sent again, and an empty one neither overwrites the saved
    // value nor reaches the services, so a later call can still report it.
    if (adid.empty() || adid == SAVED_ADID)
        return;
    SAVED_ADID = adid;
    FirebaseAnalytics::Instance().SetUserProperty(AdjustAdid, adid);
    crashReporter.SetUserMetadata(AdjustAdid, adid);
}

}  // namespace Analytics
