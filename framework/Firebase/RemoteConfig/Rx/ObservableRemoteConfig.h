#pragma once

#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfig.h"
#include "rx/Observable.h"

#include <cstdint>
#include <memory>

namespace Firebase::RemoteConfig::Rx {

// The remote configuration service as streams: configuring it (which starts a fetch) and the
// outcome of every successful fetch.
class ObservableRemoteConfig {
public:
    ObservableRemoteConfig() = delete;

    // Cache expiration of an ordinary fetch, s (12 hours).
    static constexpr std::int64_t RefreshTimeInSeconds = 43200;

    // Per subscription: configures the service (only the first time reaches the platform),
    // starts a fetch, then emits the service once and completes.
    static ::Rx::Observable<std::shared_ptr<FirebaseRemoteConfig>> Configure(bool isDebug);
    // Fetches (ignoring the cache after EnableForceRefresh); a success emits the service on the
    // fetched stream, a failure emits nothing.
    static void FetchNow();
    // One value per successful fetch; shared by all its subscribers.
    static ::Rx::Observable<std::shared_ptr<FirebaseRemoteConfig>> GetFetchedStream();
    // The next fetch ignores the cache; the flag clears on that fetch's success.
    static void EnableForceRefresh();

private:
    static inline ::Rx::Subject<std::shared_ptr<FirebaseRemoteConfig>> FETCH_REMOTE_CONFIG_SUBJECT;
    static inline bool HAS_FORCE_REFRESHED = false;
};

}  // namespace Firebase::RemoteConfig::Rx
