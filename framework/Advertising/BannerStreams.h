#pragma once

#include "di/Access.h"
#include "framework/Ads/Network/IAdNetwork.h"
#include "framework/Ads/Network/IAdNetworkBannerShownStream.h"
#include "framework/Common/Rx/RepeatableStream.h"
#include "framework/Common/Rx/SimpleStream.h"
#include "framework/Common/Settings/IUserHasStopAdsStream.h"

#include <memory>

namespace Ads {

// True while advertising is enabled: the player has not bought the removal of ads.
class IBannerEnabledStream : public virtual ::Rx::IObservable<bool> {};
// Whether the game lets the banner be shown; the place for a game's veto.
class IBannerCanBeShownStream : public virtual ::Rx::IObservable<bool> {};
// The banner's height as a fraction of the screen's height; 0 while ads are disabled.
class IBannerActuallPercentHeightStream : public virtual ::Rx::IObservable<float> {};

// Disabled until the removal-of-ads state is first known, then its negation.
class BannerEnabledStream : public Common::Rx::RepeatableStream<bool>, public IBannerEnabledStream {
public:
    using Common::Rx::RepeatableStream<bool>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::User::IUserHasStopAdsStream> userHasStopAdsStream);
};

// This system never vetoes: a single true.
class BannerCanBeShownStream : public Common::Rx::SimpleStream<bool>, public IBannerCanBeShownStream {
public:
    using Common::Rx::SimpleStream<bool>::Subscribe;

private:
    friend class Di::Access;
    void Init();
};

// The tallest banner shown during the current enabled period, as a fraction of the screen.
class BannerActuallPercentHeightStream : public Common::Rx::RepeatableStream<float>,
                                         public IBannerActuallPercentHeightStream {
public:
    using Common::Rx::RepeatableStream<float>::Subscribe;

    // The banner's height as placed over the screen's height, both in pixels.
    static float GetSize(const Network::IAdNetwork& adNetwork);

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Network::IAdNetworkBannerShownStream> bannerShownStream,
              std::shared_ptr<IBannerEnabledStream> bannerEnabledStream,
              std::shared_ptr<Network::IAdNetwork> adNetwork);
};

}  // namespace Ads
