/*
 * Turns each remote configuration into its local notification settings, so the notification code
 * needs no knowledge of the full configuration type. Init builds the mapping and gives it to the
 * SimpleStream base.
 */
#pragma once

#include "framework/Common/Rx/SimpleStream.h"
#include "framework/Notifications/ILocalNotificationConfigStream.h"
#include "game/RemoteConfig/IRemoteConfigStream.h"

#include <memory>

namespace Di {
class Access;
}

// The `localNotificationConfig` record of every remote configuration, passed on even when unchanged.
class LocalNotificationConfigStream : public Common::Rx::SimpleStream<Notifications::LocalNotificationConfig>,
                                      public Notifications::ILocalNotificationConfigStream {
public:
    using Common::Rx::SimpleStream<Notifications::LocalNotificationConfig>::Subscribe;

private:
    // Init stays out of the public interface; Di::Access calls it through this friendship.
    friend class Di::Access;
    void Init(std::shared_ptr<IRemoteConfigStream> remoteConfig) {
        // The lambda's return type is a plain value, so each emitted record is a copy.
        SetObservable(::Rx::AsObservable(remoteConfig).Select([](const RemoteConfig& config) {
            return config.localNotificationConfig;
        }));
    }
};
