/*
 * Merges the six optional ad network events into one on-screen flag. Init subscribes to the
 * streams that are present; shown events pass true to Set, hidden and error events pass false.
 */
#include "game/Flow/Ads/AdOnScreenStream.h"

#include "rx/Observable.h"

AdOnScreenStream::~AdOnScreenStream() {
    // The callbacks hold a raw `this`, so they are cut before any member goes away.
    _sources.Dispose();
}

void AdOnScreenStream::Set(bool onScreen) {
    // Repeats are dropped: a hidden event followed by an error yields a single false.
    if (_onScreen.Value() != onScreen)
        _onScreen.OnNext(onScreen);
}

void AdOnScreenStream::Init(Di::Optional<Ads::Network::IAdNetworkRewardedShownStream> rewardedShown,
                            Di::Optional<Ads::Network::IAdNetworkRewardedHiddenStream> rewardedHidden,
                            Di::Optional<Ads::Network::IAdNetworkRewardedErrorStream> rewardedError,
                            Di::Optional<Ads::Network::IAdNetworkInterstitialShownStream> interstitialShown,
                            Di::Optional<Ads::Network::IAdNetworkInterstitialHiddenStream> interstitialHidden,
                            Di::Optional<Ads::Network::IAdNetworkInterstitialErrorStream> interstitialError) {
    auto follow = [this](const auto& stream, bool onScreen) {
        if (stream)
            _sources.Add(
                Rx::AsObservable(stream.Get()).Subscribe([this, onScreen](const auto&) { Set(onScreen); }));
    };
    follow(rewardedShown, true);
    follow(rewardedHidden, false);
    follow(rewardedError, false);
    follow(interstitialShown, true);
    follow(interstitialHidden, false);
    follow(interstitialError, false);
}
