/*
 * Adapts the game's configuration stream for analytics, handing on each RemoteConfig as a shared
 * pointer to its read-only IRemoteConfig interface.
 */
#pragma once

#include "framework/Analytics/IRemoteConfigFetchedStream.h"
#include "framework/Common/Rx/SimpleStream.h"
#include "game/RemoteConfig/IRemoteConfigStream.h"

#include <memory>

namespace Di {
class Access;
}

// The remote configurations as analytics reads them.
class RemoteConfigFetchedStream
    : public Common::Rx::SimpleStream<std::shared_ptr<const Analytics::IRemoteConfig>>,
      public Analytics::IRemoteConfigFetchedStream {
public:
    using Common::Rx::SimpleStream<std::shared_ptr<const Analytics::IRemoteConfig>>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IRemoteConfigStream> remoteConfig) {
        // The lambda sees the configuration by reference, so it copies it into an object of its
        // own. Subscribers can then keep the pointer after the callback returns.
        SetObservable(::Rx::AsObservable(remoteConfig).Select([](const RemoteConfig& config) {
            return std::shared_ptr<const Analytics::IRemoteConfig>(
                std::make_shared<const RemoteConfig>(config));
        }));
    }
};
