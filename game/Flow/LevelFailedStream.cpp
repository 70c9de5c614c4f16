/*
 * Pairs each failure signal with the latest initialized level and emits only that level.
 */
#include "game/Flow/LevelFailedStream.h"

#include "framework/Common/Rx/RxExtensions.h"

void LevelFailedStream::Init(
    std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream) {
    SetObservable(Common::RxExtensions::WithLatestFromSelectRight(_subject, levelInitializedStream));
}
