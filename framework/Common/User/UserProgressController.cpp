/*
 * Joins two streams at startup: each pushed progression is paired with the latest logged user and
 * written to that user.
 */
#include "framework/Common/User/UserProgressController.h"

#include "rx/Observable.h"

#include <tuple>

namespace Common::User {

void UserProgressController::Init(std::shared_ptr<IUserProgressPushed> progressPushed,
                                  std::shared_ptr<IUserLoggedStream> userLoggedStream) {
    _progressPushed = std::move(progressPushed);
    _userLoggedStream = std::move(userLoggedStream);
}

void UserProgressController::Initialize() {
    // Only a push fires the pair, so a login alone writes nothing. If 3 is pushed, user B logs in
    // and 4 follows, 3 goes to the earlier user and 4 to B.
    _disposable->Add(_progressPushed->OnProgressPushed()
                         .WithLatestFrom(::Rx::AsObservable(_userLoggedStream),
                                         [](std::int32_t progression, const std::shared_ptr<User>& user) {
                                             return std::make_tuple(progression, user);
                                         })
                         .Subscribe([](const std::tuple<std::int32_t, std::shared_ptr<User>>& pushed) {
                             std::get<1>(pushed)->SetProgression(std::get<0>(pushed));
                         }));
}

}  // namespace Common::User
