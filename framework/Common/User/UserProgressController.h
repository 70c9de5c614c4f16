#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/Common/User/IUserProgressPushed.h"

#include <memory>

namespace Common::User {

// Stores each pushed progression on the latest logged user, which saves its record; one pushed
// before any user is logged is dropped. Runs whoever listens to the progression.
class UserProgressController : public Common::Rx::BaseController {
public:
    void Initialize() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IUserProgressPushed> progressPushed,
              std::shared_ptr<IUserLoggedStream> userLoggedStream);

    std::shared_ptr<IUserProgressPushed> _progressPushed;
    std::shared_ptr<IUserLoggedStream> _userLoggedStream;
};

}  // namespace Common::User
