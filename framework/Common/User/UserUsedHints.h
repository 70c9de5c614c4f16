#pragma once

#include "di/Access.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Common/User/IHintConfigStream.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/Common/User/IUserUsedHints.h"
#include "framework/Common/User/IUserWantsToUseHint.h"

#include <memory>

namespace Common::User {

// Pays each hint request with the logged user's credits at the current hint cost on the current
// level. A request arriving before the user, the level or the cost is dropped. Shared: a request
// is paid once while anyone listens, and not at all while nobody does.
class UserUsedHints : public Common::Rx::SharedStream<bool>, public IUserUsedHints {
public:
    using Common::Rx::SharedStream<bool>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IUserWantsToUseHint> wantsToUseHint,
              std::shared_ptr<IUserLoggedStream> userLoggedStream,
              std::shared_ptr<LevelDesign::ILevelInitializedStream> levelInitializedStream,
              std::shared_ptr<IHintConfigStream> hintConfigStream);
};

}  // namespace Common::User
