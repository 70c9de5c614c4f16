#pragma once

#include "game/RemoteConfig/RemoteConfig.h"
#include "rx/IObservable.h"

// The current remote configuration: replayed to every new subscriber, then each new one (at
// start-up and after every successful fetch, even when nothing changed).
class IRemoteConfigStream : public virtual ::Rx::IObservable<RemoteConfig> {};
