/*
 * Holds whether an ad covers the screen and offers it as a stream of bools. Init connects the
 * network events to Set, which updates the subject that Subscribe exposes. Init is private and
 * reached through Di::Access.
 */
#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "framework/Ads/Network/IAdNetworkInterstitialErrorStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialHiddenStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialShownStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedErrorStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedHiddenStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedShownStream.h"
#include "game/Flow/Interfaces/IAdOnScreenStream.h"
#include "rx/BehaviorSubject.h"
#include "rx/CompositeDisposable.h"

// An ad is on screen from the network's shown event of a rewarded video or an interstitial until
// its hidden or error event; a context without the network's streams never shows one.
class AdOnScreenStream : public IAdOnScreenStream {
public:
    AdOnScreenStream() = default;
    ~AdOnScreenStream() override;
    // Copying is ruled out because the subscriptions in _sources point back to this very object.
    AdOnScreenStream(const AdOnScreenStream&) = delete;
    AdOnScreenStream& operator=(const AdOnScreenStream&) = delete;

    using IAdOnScreenStream::Subscribe;
    Rx::Disposable Subscribe(Rx::ObserverPtr<bool> observer) override {
        return _onScreen.Subscribe(observer);
    }

private:
    friend class Di::Access;
    void Init(Di::Optional<Ads::Network::IAdNetworkRewardedShownStream> rewardedShown,
              Di::Optional<Ads::Network::IAdNetworkRewardedHiddenStream> rewardedHidden,
              Di::Optional<Ads::Network::IAdNetworkRewardedErrorStream> rewardedError,
              Di::Optional<Ads::Network::IAdNetworkInterstitialShownStream> interstitialShown,
              Di::Optional<Ads::Network::IAdNetworkInterstitialHiddenStream> interstitialHidden,
              Di::Optional<Ads::Network::IAdNetworkInterstitialErrorStream> interstitialError);
    void Set(bool onScreen);

    // A new subscriber receives the current value at once, false before any ad. The end-of-game
    // choice timer depends on that first value to start counting.
    Rx::BehaviorSubject<bool> _onScreen{false};
    // Declared after the subject its callbacks write to, so it is also destroyed before it.
    Rx::CompositeDisposable _sources;
};
