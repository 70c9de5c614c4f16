/*
 * Turns the callback-based fetch of the remote configuration into streams. Each subscription to
 * Configure sets up the service and starts a fetch without waiting for its result; a success is
 * then announced through a static subject that feeds the fetched stream.
 */
#include "framework/Firebase/RemoteConfig/Rx/ObservableRemoteConfig.h"

namespace Firebase::RemoteConfig::Rx {

::Rx::Observable<std::shared_ptr<FirebaseRemoteConfig>> ObservableRemoteConfig::Configure(bool isDebug) {
    return ::Rx::Defer([isDebug] {
        std::shared_ptr<FirebaseRemoteConfig> service = FirebaseRemoteConfig::Instance();
        service->Configure(isDebug);
        FetchNow();
        return ::Rx::Return(std::move(service));
    });
}

void ObservableRemoteConfig::FetchNow() {
    const std::int64_t expiration = HAS_FORCE_REFRESHED ? 0 : RefreshTimeInSeconds;
    std::shared_ptr<FirebaseRemoteConfig> service = FirebaseRemoteConfig::Instance();
    // Weak: the handler is kept by the service's own bridge until the fetch ends.
    service->Fetch(expiration, [weak = std::weak_ptr<FirebaseRemoteConfig>(service)](bool success) {
        if (!success)
            return;
        // Cleared only on success, so after a failed forced fetch the next one still uses
        // expiration 0.
        HAS_FORCE_REFRESHED = false;
        if (auto fetched = weak.lock())
            FETCH_REMOTE_CONFIG_SUBJECT.OnNext(fetched);
    });
}

::Rx::Observable<std::shared_ptr<FirebaseRemoteConfig>> ObservableRemoteConfig::GetFetchedStream() {
    // A function-local static, so every caller gets the same shared observable instead of a
    // Share() of its own.
    static const ::Rx::Observable<std::shared_ptr<FirebaseRemoteConfig>> shared =
        FETCH_REMOTE_CONFIG_SUBJECT.AsObservable().Share();
    return shared;
}

void ObservableRemoteConfig::EnableForceRefresh() {
    HAS_FORCE_REFRESHED = true;
}

}  // namespace Firebase::RemoteConfig::Rx
