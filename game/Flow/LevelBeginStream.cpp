/*
 * Publishes the latest initialised level each time a view change counts as a new try, pairing each
 * accepted change with the level current at that moment.
 */
#include "game/Flow/LevelBeginStream.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "framework/ViewManager/ViewConstants.h"

namespace {

// Pause is excluded too, since resuming is no new try and LevelTriesController would count it.
// Splash to Gameboard passes, Shop to Gameboard does not.
bool IsNewTry(const ViewManager::ViewChangeData& change) {
    return change.viewIn == ViewManager::ViewConstants::Gameboard &&
           change.viewOut != ViewManager::ViewConstants::Shop &&
           change.viewOut != ViewManager::ViewConstants::Popups &&
           change.viewOut != ViewManager::ViewConstants::Pause &&
           change.viewOut != ViewManager::ViewConstants::Rewarded;
}

}  // namespace

void LevelBeginStream::Init(
    std::shared_ptr<ViewManager::IViewChangedStream> viewChangedStream,
    std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream) {
    SetObservable(Common::RxExtensions::WithLatestFromSelectRight(
        Rx::AsObservable(viewChangedStream).Where(IsNewTry), levelInitializedStream));
}
