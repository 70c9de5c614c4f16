#pragma once

#include "framework/Common/Rx/RepeatableStream.h"
#include "game/RemoteConfig/IRemoteConfigStream.h"

#include <memory>

namespace Di {
class Access;
}

// Publishes a RemoteConfig when the service is first configured (its defaults registered from
// the default configuration) and after every successful fetch. Connected by its first
// subscriber, it then stays connected for the application's lifetime.
class RemoteConfigStream : public Common::Rx::RepeatableStream<RemoteConfig>, public IRemoteConfigStream {
public:
    using Common::Rx::RepeatableStream<RemoteConfig>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<RemoteConfig> defaultRemoteConfig);
};
