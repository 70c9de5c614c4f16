#pragma once

#include "framework/Advertising/RewardedRequests.h"
#include "framework/Common/UI/Widgets/IRaycastBlocker.h"
#include "rx/Observable.h"

#include <memory>

namespace Ads {

// What a rewarded button does for one click, on subscription: the interface's input goes off,
// `request` is sent, and the first outcome of a request outside the rewarded view (simpleFlow
// false) is awaited; then input comes back and the outcome passes, once. Abandoning the wait
// leaves input as it is: the next view switch turns it on again.
::Rx::Observable<AdRewardData> AskRewardedAndWait(std::shared_ptr<IRewardedWantToShowStream> requests,
                                                  std::shared_ptr<IRewardedEndedStream> ended,
                                                  std::shared_ptr<Common::IRaycastBlocker> raycastBlocker,
                                                  RewardedAdSourceType request);

}  // namespace Ads
