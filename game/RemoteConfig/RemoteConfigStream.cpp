/*
 * Builds the stream of configurations from two service streams, first configuration and later
 * fetches, merged so that both go through the same activate-and-read step.
 */
#include "game/RemoteConfig/RemoteConfigStream.h"

#include "framework/Firebase/RemoteConfig/Rx/ObservableRemoteConfig.h"
#include "rx/Observable.h"

namespace {

#ifdef NDEBUG
constexpr bool IsDebugBuild = false;
#else
constexpr bool IsDebugBuild = true;
#endif

using Service = std::shared_ptr<Firebase::RemoteConfig::FirebaseRemoteConfig>;

}  // namespace

void RemoteConfigStream::Init(std::shared_ptr<RemoteConfig> defaultRemoteConfig) {
    using Firebase::RemoteConfig::Rx::ObservableRemoteConfig;
    // Without a default configuration, a default-constructed one takes its place, so the lambdas
    // below can dereference `defaults` unchecked. They share its ownership and keep it alive.
    std::shared_ptr<const RemoteConfig> defaults =
        defaultRemoteConfig ? std::move(defaultRemoteConfig) : std::make_shared<const RemoteConfig>();

    const auto configured =
        ObservableRemoteConfig::Configure(IsDebugBuild).Do([defaults](const Service& service) {
            defaults->SetDefaultValues(*service);
        });
    SetObservable(configured.Merge(ObservableRemoteConfig::GetFetchedStream())
                      .Select([defaults](const Service& service) {
                          // Activation comes before reading, because the RemoteConfig constructor
                          // reads the service's current values.
                          service->ActivateFetched();
                          return RemoteConfig(*service, *defaults);
                      }));
}
