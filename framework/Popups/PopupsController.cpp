/*
 * Holds the subscriptions that keep popups flowing. The handlers are empty because the work
 * happens inside the observed streams.
 */
#include "framework/Popups/PopupsController.h"

namespace Popups {

void PopupsController::Init(std::shared_ptr<IPresentingPopupStream> presenting,
                            Di::Optional<IPopupSpaceReady> spaceReady) {
    _presenting = std::move(presenting);
    _spaceReady = spaceReady.Get();
}

void PopupsController::Initialize() {
    _disposable->Add(_presenting->Subscribe([](const PopupData&) {}));
    // Without a bound space-ready stream the pointer is null and is skipped.
    if (_spaceReady)
        _disposable->Add(_spaceReady->Subscribe([](std::int32_t) {}));
}

}  // namespace Popups
