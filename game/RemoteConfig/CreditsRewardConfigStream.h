/*
 * Derives a stream of credits rewards from the remote configuration, hiding the other records from
 * its subscribers. Init supplies the source that the SimpleStream base then exposes.
 */
#pragma once

#include "framework/Common/Rx/SimpleStream.h"
#include "framework/Common/User/ICreditsRewardConfigStream.h"
#include "game/RemoteConfig/IRemoteConfigStream.h"

#include <memory>

namespace Di {
class Access;
}

// The `creditsRewardConfig` record of every remote configuration, passed on even when unchanged.
class CreditsRewardConfigStream : public Common::Rx::SimpleStream<Common::User::CreditsRewardConfig>,
                                  public Common::User::ICreditsRewardConfigStream {
public:
    using Common::Rx::SimpleStream<Common::User::CreditsRewardConfig>::Subscribe;

private:
    // Gives Di::Access the right to call the private Init.
    friend class Di::Access;
    void Init(std::shared_ptr<IRemoteConfigStream> remoteConfig) {
        // The selector copies the record out, so what it emits does not depend on the lifetime of
        // `config`.
        SetObservable(::Rx::AsObservable(remoteConfig).Select([](const RemoteConfig& config) {
            return config.creditsRewardConfig;
        }));
    }
};
