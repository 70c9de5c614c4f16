/*
 * Turns space-ready signals into popups to show. Each signal is paired with the latest waiting
 * list, Choose picks an entry, and the entry is emitted only once it has been consumed from the
 * queue. ShowNow feeds the same output directly, passing by both the queue and the spaces.
 */
#include "framework/Popups/PresentPopupStream.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "rx/operators/Creation.h"

#include <tuple>

namespace Popups {

std::optional<std::size_t> PresentPopupStream::Choose(const std::vector<PopupData>& waiting,
                                                      std::int32_t space) {
    std::optional<std::size_t> best;
    // The negative start lets the first eligible candidate in whatever its priority. With
    // priorities 2, 1, 1 in the same space, index 0 is taken, index 1 beats it, and index 2 wins
    // the tie.
    std::int32_t bestPriority = -1;
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        const PopupData& candidate = waiting[i];
        if (candidate.spaceId != space || !candidate.available)
            continue;
        // A later candidate wins ties; a best with a negative priority yields to any later one.
        if (bestPriority >= 0 && candidate.priority > bestPriority)
            continue;
        best = i;
        bestPriority = candidate.priority;
    }
    return best;
}

void PresentPopupStream::Init(Di::Optional<IPopupSpaceReady> spaceReady,
                              std::shared_ptr<IPopupWaitingQueueStream> queue) {
    ::Rx::Observable<PopupData> chosen = ::Rx::Never<PopupData>();
    if (spaceReady) {
        // Only a space signal triggers a choice: a popup queued afterwards waits for the next
        // signal.
        chosen = Common::RxExtensions::WithLatestFromToTuple(spaceReady.Get(), queue)
                     .SelectMany([queue](const std::tuple<std::int32_t, std::vector<PopupData>>& ready)
                                     -> ::Rx::Observable<PopupData> {
                         const auto& [space, waiting] = ready;
                         std::optional<std::size_t> index = Choose(waiting, space);
                         if (!index)
                             return ::Rx::Empty<PopupData>();
                         // The list is the queue's own: copy the entry before the queue changes.
                         PopupData data = waiting[*index];
                         // An entry that can no longer be consumed is not shown.
                         if (!queue->Consume(data))
                             return ::Rx::Empty<PopupData>();
                         return ::Rx::Return(data);
                     });
    }
    SetObservable(chosen.Merge(_showNow.AsObservable()));
}

void PresentPopupStream::ShowNow(const PopupData& data) {
    _showNow.OnNext(data);
}

}  // namespace Popups
