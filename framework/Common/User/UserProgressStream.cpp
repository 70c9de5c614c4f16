/*
 * Builds one progression stream from two sources: the value each logged user already holds, and
 * the values pushed through the subject.
 */
#include "framework/Common/User/UserProgressStream.h"

#include "framework/Common/Rx/RxExtensions.h"

namespace Common::User {

void UserProgressStream::Init(std::shared_ptr<IUserLoggedStream> userLoggedStream) {
    auto logged = ::Rx::AsObservable(userLoggedStream);
    auto stored = logged.Select([](const std::shared_ptr<User>& user) { return user->Progression(); });
    // The user serves only as a gate here.
    auto pushed = _subject.AsObservable().WithLatestFrom(
        logged, [](std::int32_t progression, const std::shared_ptr<User>&) { return progression; });
    SetObservable(stored.Merge(pushed));
}

}  // namespace Common::User
