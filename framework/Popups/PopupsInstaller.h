#pragma once

#include "di/Installer.h"
#include "framework/Popups/PopupData.h"
#include "framework/Popups/SpacesDefinition.h"
#include "framework/Popups/ViewAccess.h"

namespace ViewManager {
class ViewBehaviour;
}

namespace Popups {

// The popup queue of the scene: the waiting queue, the choice and the presentation (single,
// created when the container starts), the popup view under "Popup", the daily bonus's popup
// record, the spaces and, when asked, the view accesses that make spaces ready; then the
// controller that keeps them running.
//
// Expects from the enclosing containers: the view manager and its view changes.
class PopupsInstaller : public Di::Installer {
public:
    static constexpr const char* PopupBehaviourKey = "Popup";
    static constexpr const char* DailyBonusPopupDataId = "DailyBonusPopupData";

    using ViewAccess = Popups::ViewAccess;

    // The scene's authored values.
    struct Authored {
        PopupData dailyBonusPopupData;
        SpacesList spaces;
        ViewManager::ViewBehaviour* popupViewBehaviour = nullptr;  // owned by the scene
        bool useViewAccessSpaceReady = true;
        ViewAccessList viewAccesses;
    };

    explicit PopupsInstaller(Authored authored) : _authored(std::move(authored)) {}

    void InstallBindings(Di::Container& container) override;

private:
    Authored _authored;
};

}  // namespace Popups
