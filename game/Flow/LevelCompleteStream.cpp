/*
 * Turns a reported win into the finished level with its score. The points enter through the
 * subject and are joined with the latest user and level; the bookkeeping for a normal level then
 * runs inside the projection, so it is done before a subscriber receives the level.
 */
#include "game/Flow/LevelCompleteStream.h"

#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/Rx/RxExtensions.h"
#include "game/Flow/LevelInitializedStream.h"
#include "game/Flow/LevelTriesController.h"

#include <tuple>

void LevelCompleteStream::Init(
    std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream,
    std::shared_ptr<Common::User::IUserProgressStream> userProgressStream,
    std::shared_ptr<Common::User::IUserLoggedStream> userLoggedStream) {
    using Common::LevelDesign::Level;
    using Common::LevelDesign::LevelStartData;
    using UserPtr = std::shared_ptr<Common::User::User>;
    auto completions = Common::RxExtensions::WithLatestFromToTupleFlat(
        Common::RxExtensions::WithLatestFromToTuple(_subject, userLoggedStream), levelInitializedStream);
    SetObservable(completions.Select(
        [userProgressStream](const std::tuple<std::int32_t, UserPtr, LevelStartData>& event) {
            const auto& [levelScore, user, started] = event;
            // The event is bound as const, so the score is set on a copy.
            LevelStartData level = started;
            level.SetScore(levelScore);
            // Levels picked in the debug console are built as hard and skip this block.
            if (level.LatticeType() == Level::LatticeType::normal) {
                user->ResetUsedHint();
                Common::PlayerPrefsStream::GetInstance().SetIntValue(LevelTriesController::LevelTriesKey, 0);
                // Progression is the index of the next level to play: winning level 4 reports 5.
                userProgressStream->Progress(level.LevelIndex() + 1);
            }
            return level;
        }));
}
