/*
 * Adds one to the stored try count each time a level begins. Init only keeps the stream; counting
 * starts with Initialize, so Init has to run first.
 */
#include "game/Flow/LevelTriesController.h"

#include "framework/Common/Persistence/PlayerPrefsStream.h"

void LevelTriesController::Init(std::shared_ptr<Common::LevelDesign::ILevelBeginStream> levelBeginStream) {
    _levelBeginStream = std::move(levelBeginStream);
}

void LevelTriesController::Initialize() {
    // Held in the controller's disposable, which ties the counting to that subscription.
    _disposable->Add(_levelBeginStream->Subscribe([](const Common::LevelDesign::LevelStartData&) {
        Common::PlayerPrefsStream::GetInstance().IncreaseIntValue(LevelTriesKey);
    }));
}
