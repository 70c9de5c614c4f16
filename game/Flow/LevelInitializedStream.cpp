/*
 * Decides which level is set up next and publishes its start data. The latest user is combined
 * with the latest end-of-game result, and the level is built from the user's progression and the
 * stored try count. Debug level changes enter as one more kind of result, after the user's
 * progression has been moved to the target.
 */
#include "game/Flow/LevelInitializedStream.h"

#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/Rx/RxExtensions.h"
#include "framework/ViewManager/ViewConstants.h"
#include "game/Flow/LevelTriesController.h"
#include "rx/Observable.h"

#include <algorithm>
#include <tuple>

namespace {

using Common::LevelDesign::Level;
using Common::LevelDesign::LevelStartData;
using UserPtr = std::shared_ptr<Common::User::User>;

LevelStartData BuildLevel(const UserPtr& user, EndGameFlowEndedResult result) {
    // A negative progression starts at level 0.
    const int progression = std::max(user->Progression(), 0);
    const Level level{
        progression, progression, progression,
        result == EndGameFlowEndedResult::Debug ? Level::LatticeType::hard : Level::LatticeType::normal};
    // Read when the level is built, so a level replayed after a loss carries the tries counted so
    // far.
    const int tries =
        Common::PlayerPrefsStream::GetInstance().GetIntValue(LevelTriesController::LevelTriesKey, 0);
    return LevelStartData(level, tries, false, 0);
}

}  // namespace

void LevelInitializedStream::Init(std::shared_ptr<Deferred<IEndGameFlowEndedStream>> endGameFlowEndedStream,
                                  std::shared_ptr<Common::User::IUserLoggedStream> userLoggedStream,
                                  std::shared_ptr<IViewRequester> viewManager,
                                  Di::Optional<LevelDebugOptions> debugOptions) {
    // A user starts its level at the end of the frame it was logged in; a newer one replaces it.
    auto users = Rx::AsObservable(userLoggedStream).SelectSwitch([](const UserPtr& user) {
        // Without Take(1) the user would be emitted again each frame, and the level rebuilt with
        // it.
        return Rx::EveryLateUpdate().Take(1).Select([user](std::int64_t) { return user; });
    });

    // Without debug options this source stays silent and the merge below works unchanged.
    Rx::Observable<EndGameFlowEndedResult> debugLevels = Rx::Never<EndGameFlowEndedResult>();
    if (std::shared_ptr<LevelDebugOptions> debug = debugOptions.Get()) {
        debugLevels =
            Common::RxExtensions::WithLatestFromSelectRight(
                Rx::EveryUpdate().Where([debug](std::int64_t) { return debug->ChangeLevel(); }),
                userLoggedStream)
                .Select([debug, viewManager](const UserPtr& user) {
                    // Must come before the result is emitted: BuildLevel reads the progression
                    // from this same user. Target 7 gives level 7 with the hard lattice.
                    user->SetProgression(debug->TargetLevel());
                    // Lowers the flag so that the next frame does not start the level again.
                    debug->ClearChangeLevel();
                    viewManager->AskShowView(ViewManager::ViewConstants::Splash, ViewManager::Action::Auto);
                    return EndGameFlowEndedResult::Debug;
                });
    }
    // The combination below needs a value from both sides. The initial Won lets the first user get
    // a normal level before a flow has ended.
    auto results =
        DeferredObservable(endGameFlowEndedStream).StartWith(EndGameFlowEndedResult::Won).Merge(debugLevels);

    SetObservable(
        Common::RxExtensions::CombineLatestToTuple(users, results)
            .Where([](const auto& pair) { return std::get<1>(pair) != EndGameFlowEndedResult::Continue; })
            .Select([](const auto& pair) { return BuildLevel(std::get<0>(pair), std::get<1>(pair)); }));
}
