#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Popups/IPopupStreams.h"

#include <memory>

namespace Popups {

// Keeps the presentation running (the streams act only while observed), and the space-ready
// stream too when one is bound.
class PopupsController : public Common::Rx::BaseController {
public:
    void Initialize() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IPresentingPopupStream> presenting, Di::Optional<IPopupSpaceReady> spaceReady);

    std::shared_ptr<IPresentingPopupStream> _presenting;
    std::shared_ptr<IPopupSpaceReady> _spaceReady;
};

}  // namespace Popups
