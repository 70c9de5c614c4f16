/*
 * Narrows the view changes to new tries, swaps each for the latest initialized level and adds one
 * to the stored try counter on the way. The level is passed on unchanged, so its own try count is
 * the one read when it was set up.
 */
#include "game/Flow/LevelBeginStream.h"

#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/Rx/RxExtensions.h"
#include "framework/ViewManager/ViewConstants.h"
#include "game/Flow/LevelInitializedStream.h"

namespace {

// Splash to Gameboard counts as a try; Shop to Gameboard does not.
bool IsNewTry(const ViewManager::ViewChangeData& change) {
    return change.viewIn == ViewManager::ViewConstants::Gameboard &&
           change.viewOut != ViewManager::ViewConstants::Shop &&
           change.viewOut != ViewManager::ViewConstants::Popups &&
           change.viewOut != ViewManager::ViewConstants::Rewarded;
}

}  // namespace

void LevelBeginStream::Init(
    std::shared_ptr<ViewManager::IViewChangedStream> viewChangedStream,
    std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream) {
    SetObservable(Common::RxExtensions::WithLatestFromSelectRight(
                      Rx::AsObservable(viewChangedStream).Where(IsNewTry), levelInitializedStream)
                      .Do([](const Common::LevelDesign::LevelStartData&) {
                          // Do runs for each subscription to this chain; sharing it through
                          // SharedStream keeps one arrival to one increment.
                          Common::PlayerPrefsStream::GetInstance().IncreaseIntValue(
                              LevelInitializedStream::LevelTriesKey);
                      }));
}
