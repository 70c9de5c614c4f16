/*
 * Narrows the stream of whole remote configurations to the ad parameters, so subscribers depend on
 * that record alone. Init connects the source to the SimpleStream base.
 */
#pragma once

#include "framework/Ads/IAdParametersConfigStream.h"
#include "framework/Common/Rx/SimpleStream.h"
#include "game/RemoteConfig/IRemoteConfigStream.h"

#include <memory>

namespace Di {
class Access;
}

// The `adParametersConfig` record of every remote configuration, passed on even when unchanged.
class AdParametersConfigStream : public Common::Rx::SimpleStream<Ads::AdParametersConfig>,
                                 public Ads::IAdParametersConfigStream {
public:
    using Common::Rx::SimpleStream<Ads::AdParametersConfig>::Subscribe;

private:
    // Init is private; this friendship lets Di::Access call it.
    friend class Di::Access;
    void Init(std::shared_ptr<IRemoteConfigStream> remoteConfig) {
        // The lambda returns the record by value, so no reference into `config` is passed on.
        SetObservable(::Rx::AsObservable(remoteConfig).Select([](const RemoteConfig& config) {
            return config.adParametersConfig;
        }));
    }
};
