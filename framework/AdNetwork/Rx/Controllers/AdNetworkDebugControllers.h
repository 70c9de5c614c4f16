/*
 * Declares one debug controller per ad format on top of a shared base. A derived class only
 * contributes its Init, which takes the network and the format's streams and registers each stream
 * through Echo; the base keeps the resulting message chains and subscribes to them in Initialize.
 * The two phases share _network and _chains, so Init must come first.
 */
#pragma once

#include "di/Access.h"
#include "framework/Ads/Network/IAdNetwork.h"
#include "framework/Ads/Network/IAdNetworkBannerClickedStream.h"
#include "framework/Ads/Network/IAdNetworkBannerErrorStream.h"
#include "framework/Ads/Network/IAdNetworkBannerLoadedStream.h"
#include "framework/Ads/Network/IAdNetworkBannerShownStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialCachedStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialClickedStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialErrorStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialHiddenStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialShownStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedClickedStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedCompletedStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedErrorStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedFetchErrorStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedFetchedStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedHiddenStream.h"
#include "framework/Ads/Network/IAdNetworkRewardedShownStream.h"
#include "framework/Common/Rx/BaseController.h"
#include "rx/Observable.h"

#include <memory>
#include <string>
#include <vector>

namespace Ads::Network {

// The debug builds' echo of the ad events: each event of a format goes to the log (labelled
// "DEBUG : adNetwork<Format><Event>Stream"), then to the device log and a toast as a message
// such as "AdNetwork - Banner : Loaded".
class AdNetworkDebugController : public Common::Rx::BaseController {
public:
    // Turns the chains gathered by Init into live subscriptions; streams registered later than
    // this call are not picked up.
    void Initialize() override;

protected:
    // Adds a chain without subscribing to it. The label marks the log trace, and the message is
    // the text for the device log and the toast.
    void Echo(const ::Rx::Observable<::Rx::Unit>& stream, const std::string& label,
              const std::string& message);
    // The message is followed by the error code.
    void Echo(const ::Rx::Observable<std::string>& stream, const std::string& label,
              const std::string& message);

    // Set by the derived class's Init and used by the handlers each time an event arrives, so it
    // must be in place before Initialize subscribes.
    std::shared_ptr<IAdNetwork> _network;

private:
    // One entry per Echo call, each already mapped to its final message text. This lets Unit and
    // string streams share a single list and a single subscribing loop.
    std::vector<::Rx::Observable<std::string>> _chains;
};

class BannerDebugController : public AdNetworkDebugController {
private:
    // Init is private, so the friend declaration is what lets Di::Access call it from outside the
    // class.
    friend class Di::Access;
    void Init(std::shared_ptr<IAdNetwork> network, std::shared_ptr<IAdNetworkBannerClickedStream> clicked,
              std::shared_ptr<IAdNetworkBannerErrorStream> error,
              std::shared_ptr<IAdNetworkBannerLoadedStream> loaded,
              std::shared_ptr<IAdNetworkBannerShownStream> shown);
};

// Differs from the banner controller only in its set of streams; the echo itself is wholly the
// base's work.
class InterstitialDebugController : public AdNetworkDebugController {
private:
    friend class Di::Access;
    void Init(std::shared_ptr<IAdNetwork> network, std::shared_ptr<IAdNetworkInterstitialCachedStream> cached,
              std::shared_ptr<IAdNetworkInterstitialClickedStream> clicked,
              std::shared_ptr<IAdNetworkInterstitialErrorStream> error,
              std::shared_ptr<IAdNetworkInterstitialHiddenStream> hidden,
              std::shared_ptr<IAdNetworkInterstitialShownStream> shown);
};

// Takes a fetch error stream besides the general error stream, so a failed load can be told from
// other failures.
class RewardedDebugController : public AdNetworkDebugController {
private:
    friend class Di::Access;
    void Init(std::shared_ptr<IAdNetwork> network, std::shared_ptr<IAdNetworkRewardedClickedStream> clicked,
              std::shared_ptr<IAdNetworkRewardedCompletedStream> completed,
              std::shared_ptr<IAdNetworkRewardedErrorStream> error,
              std::shared_ptr<IAdNetworkRewardedFetchedStream> fetched,
              std::shared_ptr<IAdNetworkRewardedFetchErrorStream> fetchError,
              std::shared_ptr<IAdNetworkRewardedHiddenStream> hidden,
              std::shared_ptr<IAdNetworkRewardedShownStream> shown);
};

}  // namespace Ads::Network
