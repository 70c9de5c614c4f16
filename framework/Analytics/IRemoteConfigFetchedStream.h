#pragma once

#include "framework/Analytics/IRemoteConfig.h"
#include "rx/IObservable.h"

#include <memory>

namespace Analytics {

// Every remote configuration as it is published (at start-up and after each successful fetch).
class IRemoteConfigFetchedStream : public virtual ::Rx::IObservable<std::shared_ptr<const IRemoteConfig>> {};

}  // namespace Analytics
