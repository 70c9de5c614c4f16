/*
 * Exposes just the daily bonus settings of the remote configuration through the interface of the
 * bonus framework. The mapping is set up in Init and handed to the SimpleStream base.
 */
#pragma once

#include "framework/Common/Rx/SimpleStream.h"
#include "framework/DailyBonus/IDailyBonusConfigStream.h"
#include "game/RemoteConfig/IRemoteConfigStream.h"

#include <memory>

namespace Di {
class Access;
}

// The `dailyBonusConfig` record of every remote configuration, passed on even when unchanged.
class DailyBonusConfigStream : public Common::Rx::SimpleStream<DailyBonus::DailyBonusConfig>,
                               public DailyBonus::IDailyBonusConfigStream {
public:
    using Common::Rx::SimpleStream<DailyBonus::DailyBonusConfig>::Subscribe;

private:
    // Lets Di::Access reach Init, which other callers cannot.
    friend class Di::Access;
    void Init(std::shared_ptr<IRemoteConfigStream> remoteConfig) {
        // The record is returned as a copy, not as a reference into `config`.
        SetObservable(::Rx::AsObservable(remoteConfig).Select([](const RemoteConfig& config) {
            return config.dailyBonusConfig;
        }));
    }
};
