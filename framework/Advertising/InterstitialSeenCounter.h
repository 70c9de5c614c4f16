#pragma once

#include "di/Access.h"
#include "framework/Advertising/InterstitialStreams.h"
#include "framework/Common/Rx/RepeatableStream.h"

#include <cstdint>
#include <memory>

namespace Ads {

// The lifetime count of interstitials shown, kept in the preferences.
class IInterstitialSeenCounter : public virtual ::Rx::IObservable<std::int32_t> {};

// Counts only while connected: from its first subscriber on, each shown interstitial adds one to
// "issc" and emits the new count.
class InterstitialSeenCounter : public Common::Rx::RepeatableStream<std::int32_t>,
                                public IInterstitialSeenCounter {
public:
    static constexpr const char* InterstitialSeenCountKey = "issc";

    using Common::Rx::RepeatableStream<std::int32_t>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IInterstitialShownStream> shown);
};

}  // namespace Ads
