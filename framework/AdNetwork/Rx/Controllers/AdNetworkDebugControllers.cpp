/*
 * Builds and runs the debug echo of the ad streams. Each Init stores the network and calls Echo
 * once per stream, which wraps the stream in a log trace, maps its values to message text and
 * keeps the resulting chain. Initialize later subscribes to the kept chains, and from then on each
 * event passes through the trace, NativeLog and NativeToast in that order. Init therefore has to
 * run before Initialize, or there is nothing to subscribe to.
 */
#include "framework/AdNetwork/Rx/Controllers/AdNetworkDebugControllers.h"

#include "engine/core/Log.h"

namespace Ads::Network {

namespace {

// The reactive debug trace of a stream: one log line per notification, under its label.
template <class T>
::Rx::Observable<T> DebugLogged(const ::Rx::Observable<T>& stream, const std::string& label) {
    // Do only looks on: values, errors and completion pass through unchanged to the next step, so
    // the trace can sit in front of the message mapping.
    return stream.Do(
        [label](const T& value) {
            // Decided at compile time, since a Unit has no content to print. A Unit event reads
            // "DEBUG : adNetworkBannerShownStream OnNext(())", while a string event shows its text
            // between the brackets.
            if constexpr (std::is_same_v<T, std::string>)
                Engine::Log::InfoFormat("{0} OnNext({1})", label, value);
            else
                Engine::Log::InfoFormat("{0} OnNext(())", label);
        },
        [label](std::exception_ptr) { Engine::Log::InfoFormat("{0} OnError", label); },
        [label] { Engine::Log::InfoFormat("{0} OnCompleted", label); });
}

}  // namespace

// For events without a payload: the Unit is replaced by the fixed message. The chain is only
// stored here, and the lambda holds its own copy of the text.
void AdNetworkDebugController::Echo(const ::Rx::Observable<::Rx::Unit>& stream, const std::string& label,
                                    const std::string& message) {
    _chains.push_back(DebugLogged(stream, label).Select([message](::Rx::Unit) { return message; }));
}

// For events that carry a code, which is appended directly. "AdNetwork - Banner : Error : " with
// code "7" becomes "AdNetwork - Banner : Error : 7", so the message must bring its own separator.
void AdNetworkDebugController::Echo(const ::Rx::Observable<std::string>& stream, const std::string& label,
                                    const std::string& message) {
    _chains.push_back(
        DebugLogged(stream, label).Select([message](const std::string& code) { return message + code; }));
}

// Each chain gets one subscription, held in _disposable. The handlers capture this and read
// _network when an event arrives, so the subscriptions must not outlive the controller. A second
// call would subscribe again and show every message twice.
void AdNetworkDebugController::Initialize() {
    for (const auto& chain : _chains)
        _disposable->Add(chain.Do([this](const std::string& message) { _network->NativeLog(message); })
                             .Do([this](const std::string& message) { _network->NativeToast(message); })
                             .Subscribe());
}

// The element type of the stream selects the Echo overload, so payload-free and code-carrying
// events are registered with the same call.
void BannerDebugController::Init(std::shared_ptr<IAdNetwork> network,
                                 std::shared_ptr<IAdNetworkBannerClickedStream> clicked,
                                 std::shared_ptr<IAdNetworkBannerErrorStream> error,
                                 std::shared_ptr<IAdNetworkBannerLoadedStream> loaded,
                                 std::shared_ptr<IAdNetworkBannerShownStream> shown) {
    _network = std::move(network);
    Echo(::Rx::AsObservable(clicked), "DEBUG : adNetworkBannerClickedStream", "AdNetwork - Banner : Clicked");
    Echo(::Rx::AsObservable(error), "DEBUG : adNetworkBannerErrorStream", "AdNetwork - Banner : Error : ");
    Echo(::Rx::AsObservable(loaded), "DEBUG : adNetworkBannerLoadedStream", "AdNetwork - Banner : Loaded");
    Echo(::Rx::AsObservable(shown), "DEBUG : adNetworkBannerShownStream", "AdNetwork - Banner : Shown");
}

// Same pattern as the banner's. The order of the Echo calls is the order in which Initialize
// subscribes, not an order in which events are expected.
void InterstitialDebugController::Init(std::shared_ptr<IAdNetwork> network,
                                       std::shared_ptr<IAdNetworkInterstitialCachedStream> cached,
                                       std::shared_ptr<IAdNetworkInterstitialClickedStream> clicked,
                                       std::shared_ptr<IAdNetworkInterstitialErrorStream> error,
                                       std::shared_ptr<IAdNetworkInterstitialHiddenStream> hidden,
                                       std::shared_ptr<IAdNetworkInterstitialShownStream> shown) {
    _network = std::move(network);
    Echo(::Rx::AsObservable(cached), "DEBUG : adNetworkInterstitialCachedStream",
         "AdNetwork - Interstitial : Cached");
    Echo(::Rx::AsObservable(clicked), "DEBUG : adNetworkInterstitialClickedStream",
         "AdNetwork - Interstitial : Clicked");
    Echo(::Rx::AsObservable(error), "DEBUG : adNetworkInterstitialErrorStream",
         "AdNetwork - Interstitial : Error : ");
    Echo(::Rx::AsObservable(hidden), "DEBUG : adNetworkInterstitialHiddenStream",
         "AdNetwork - Interstitial : Hidden");
    Echo(::Rx::AsObservable(shown), "DEBUG : adNetworkInterstitialShownStream",
         "AdNetwork - Interstitial : Shown");
}

// Two streams report failures here, error and fetchError. Both messages end in " : " so that the
// code can follow, and their differing labels keep them apart in the log.
void RewardedDebugController::Init(std::shared_ptr<IAdNetwork> network,
                                   std::shared_ptr<IAdNetworkRewardedClickedStream> clicked,
                                   std::shared_ptr<IAdNetworkRewardedCompletedStream> completed,
                                   std::shared_ptr<IAdNetworkRewardedErrorStream> error,
                                   std::shared_ptr<IAdNetworkRewardedFetchedStream> fetched,
                                   std::shared_ptr<IAdNetworkRewardedFetchErrorStream> fetchError,
                                   std::shared_ptr<IAdNetworkRewardedHiddenStream> hidden,
                                   std::shared_ptr<IAdNetworkRewardedShownStream> shown) {
    _network = std::move(network);
    Echo(::Rx::AsObservable(clicked), "DEBUG : adNetworkRewardedClickedStream",
         "AdNetwork - Rewarded : Clicked");
    Echo(::Rx::AsObservable(completed), "DEBUG : adNetworkRewardedCompletedStream",
         "AdNetwork - Rewarded : Completed");
    Echo(::Rx::AsObservable(error), "DEBUG : adNetworkRewardedErrorStream",
         "AdNetwork - Rewarded : Error : ");
    Echo(::Rx::AsObservable(fetched), "DEBUG : adNetworkRewardedFetchedStream",
         "AdNetwork - Rewarded : Fetched");
    Echo(::Rx::AsObservable(fetchError), "DEBUG : adNetworkRewardedFetchErrorStream",
         "AdNetwork - Rewarded : FetchError : ");
    Echo(::Rx::AsObservable(hidden), "DEBUG : adNetworkRewardedHiddenStream",
         "AdNetwork - Rewarded : Hidden");
    Echo(::Rx::AsObservable(shown), "DEBUG : adNetworkRewardedShownStream", "AdNetwork - Rewarded : Shown");
}

}  // namespace Ads::Network
