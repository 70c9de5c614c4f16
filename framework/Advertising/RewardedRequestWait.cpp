/*
 * Wraps one rewarded request and its answer in an observable that does nothing until it is
 * subscribed; each subscription then listens, turns input off and sends its own request. The first
 * matching outcome passes through and completes it.
 */
#include "framework/Advertising/RewardedRequestWait.h"

#include "rx/operators/Creation.h"

#include <utility>

namespace Ads {

::Rx::Observable<AdRewardData> AskRewardedAndWait(std::shared_ptr<IRewardedWantToShowStream> requests,
                                                  std::shared_ptr<IRewardedEndedStream> ended,
                                                  std::shared_ptr<Common::IRaycastBlocker> raycastBlocker,
                                                  RewardedAdSourceType request) {
    return ::Rx::Create<AdRewardData>(
        [requests = std::move(requests), ended = std::move(ended), raycastBlocker = std::move(raycastBlocker),
         request = std::move(request)](::Rx::ObserverPtr<AdRewardData> observer) {
            // Listening starts before the request goes out: an outcome may follow it at once.
            ::Rx::Disposable wait =
                ::Rx::AsObservable(ended)
                    .Where([](const AdRewardData& outcome) { return !outcome.source.simpleFlow; })
                    .Take(1)
                    .Subscribe([raycastBlocker, observer](const AdRewardData& outcome) {
                        if (raycastBlocker)
                            raycastBlocker->SetRaycastEnabled(true);
                        observer->OnNext(outcome);
                        observer->OnCompleted();
                    });
            // Input goes off before the request is sent: an outcome that arrives inside Show then
            // finds it off and turns it on again, whereas switching it off after Show would leave
            // the interface dead.
            if (raycastBlocker)
                raycastBlocker->SetRaycastEnabled(false);
            requests->Show(request);
            return wait;
        });
}

}  // namespace Ads
