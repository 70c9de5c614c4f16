#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Popups/IPopupStreams.h"
#include "rx/Subject.h"

#include <memory>
#include <optional>
#include <vector>

namespace Popups {

// Chooses, each time a space becomes ready, the waiting popup of that space to show: the lowest
// priority value among the available ones (on a tie the later one), taken out of the queue.
class PresentPopupStream : public Common::Rx::SharedStream<PopupData>, public IPresentPopupStream {
public:
    using Common::Rx::SharedStream<PopupData>::Subscribe;

    void ShowNow(const PopupData& data) override;

    // The index in `waiting` of the popup to show in `space`; none when no entry may be shown.
    static std::optional<std::size_t> Choose(const std::vector<PopupData>& waiting, std::int32_t space);

private:
    friend class Di::Access;
    void Init(Di::Optional<IPopupSpaceReady> spaceReady, std::shared_ptr<IPopupWaitingQueueStream> queue);

    ::Rx::Subject<PopupData> _showNow;
};

}  // namespace Popups
