/*
 * Picks the rating settings out of each remote configuration and offers them under the rating
 * framework's interface. Init passes the mapped source to the SimpleStream base.
 */
#pragma once

#include "framework/Common/Rx/SimpleStream.h"
#include "framework/Rating/IRatingConfigStream.h"
#include "game/RemoteConfig/IRemoteConfigStream.h"

#include <memory>

namespace Di {
class Access;
}

// The `ratingConfig` record of every remote configuration, passed on even when unchanged.
class RatingConfigStream : public Common::Rx::SimpleStream<Rating::RatingConfig>,
                           public Rating::IRatingConfigStream {
public:
    using Common::Rx::SimpleStream<Rating::RatingConfig>::Subscribe;

private:
    // Opens the private Init to Di::Access alone.
    friend class Di::Access;
    void Init(std::shared_ptr<IRemoteConfigStream> remoteConfig) {
        // Returning by value detaches the emitted record from `config`.
        SetObservable(::Rx::AsObservable(remoteConfig).Select([](const RemoteConfig& config) {
            return config.ratingConfig;
        }));
    }
};
