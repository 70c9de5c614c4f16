#pragma once

#include "framework/Common/User/IUserLoggedStream.h"
#include "rx/ReplaySubject.h"

namespace Common::User {

// Bound in the application context so that it outlives scenes: a scene's features still get
// the user logged by an earlier scene.
class UserLoggedStream final : public IUserLoggedStream, public IUserLogger {
public:
    using ::Rx::IObservable<std::shared_ptr<User>>::Subscribe;
    ::Rx::Disposable Subscribe(::Rx::ObserverPtr<std::shared_ptr<User>> observer) override {
        return _users.Subscribe(std::move(observer));
    }
    void Log(std::shared_ptr<User> user) override { _users.OnNext(user); }

private:
    const ::Rx::ReplaySubject<std::shared_ptr<User>> _users;
};

}  // namespace Common::User
