#pragma once

#include "framework/Common/User/User.h"
#include "rx/IObservable.h"

#include <memory>

namespace Common::User {

// Every user logged so far, replayed in order to each subscriber, then later ones. In practice
// the one user of the running application.
class IUserLoggedStream : public virtual ::Rx::IObservable<std::shared_ptr<User>> {};

// The login's way to publish the user.
class IUserLogger {
public:
    virtual ~IUserLogger() = default;
    virtual void Log(std::shared_ptr<User> user) = 0;
};

}  // namespace Common::User
