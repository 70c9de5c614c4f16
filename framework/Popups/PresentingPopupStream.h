#pragma once

#include "di/Access.h"
#include "di/Id.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Popups/IPopupStreams.h"
#include "framework/Popups/SpacesDefinition.h"
#include "framework/ViewManager/ViewBehaviour.h"
#include "framework/ViewManager/ViewManager.h"

#include <memory>

namespace Popups {

// Puts each chosen popup on screen: input is blocked at once, and PresentDelay later the popup
// view shows with the popup's action, input returns and only the popup's content is active in the
// view. Observers get the popup at that moment.
class PresentingPopupStream : public Common::Rx::SharedStream<PopupData>, public IPresentingPopupStream {
public:
    using Common::Rx::SharedStream<PopupData>::Subscribe;

    static constexpr double PresentDelay = 0.2;  // s between the choice and the popup on screen

    // Activates the content at (spaceId, id) and deactivates every other one.
    static void ShowSpace(const SpacesList& spaces, std::int32_t spaceId, std::int32_t id);

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IPresentPopupStream> presentPopupStream,
              Di::Id<"Popup", ViewManager::ViewBehaviour> popupView,
              std::shared_ptr<ViewManager::ViewManager> viewManager, std::shared_ptr<SpacesList> spaces);
};

}  // namespace Popups
