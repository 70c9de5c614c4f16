/*
 * Turns a won daily puzzle level into a DailyPuzzleDone call on the latest logged user. Level
 * completions drive the chain, while the configuration and user streams only supply their latest
 * value at that moment. Init must store the three streams before Initialize builds the chain from
 * them.
 */
#include "framework/Common/LevelDesign/DailyPuzzle/DailyPuzzleController.h"

#include "framework/Common/User/User.h"
#include "rx/Observable.h"

namespace Common::LevelDesign {

void DailyPuzzleController::Init(std::shared_ptr<ILevelCompleteStream> levelCompleteStream,
                                 std::shared_ptr<User::IUserLoggedStream> userLoggedStream,
                                 std::shared_ptr<IDailyPuzzleConfigStream> dailyPuzzleConfigStream) {
    _levelCompleteStream = std::move(levelCompleteStream);
    _userLoggedStream = std::move(userLoggedStream);
    _dailyPuzzleConfigStream = std::move(dailyPuzzleConfigStream);
}

void DailyPuzzleController::Initialize() {
    struct Done {
        int reward;
        std::shared_ptr<User::User> user;
    };
    // WithLatestFrom drops a completion that arrives before the configuration or the user stream
    // has given a value; it is not kept for later. A new configuration or user alone triggers
    // nothing.
    _disposable->Add(::Rx::AsObservable(_levelCompleteStream)
                         .Where([](const LevelStartData& level) {
                             return level.LatticeType() == Level::LatticeType::daily_puzzle;
                         })
                         .WithLatestFrom(::Rx::AsObservable(_dailyPuzzleConfigStream),
                                         [](const LevelStartData&, const DailyPuzzleConfig& config) {
                                             return config.reward;
                                         })
                         .WithLatestFrom(::Rx::AsObservable(_userLoggedStream),
                                         [](int reward, const std::shared_ptr<User::User>& user) {
                                             return Done{reward, user};
                                         })
                         .Subscribe([](const Done& done) {
                             // The user stream can carry null, so a completion without a user ends
                             // here.
                             if (done.user)
                                 done.user->DailyPuzzleDone(done.reward);
                         }));
}

}  // namespace Common::LevelDesign
