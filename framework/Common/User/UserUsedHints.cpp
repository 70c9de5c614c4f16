/*
 * Combines each hint request with the latest user, level and hint configuration, then attempts the
 * payment.
 */
#include "framework/Common/User/UserUsedHints.h"

#include "framework/Common/Rx/RxExtensions.h"

namespace Common::User {

void UserUsedHints::Init(std::shared_ptr<IUserWantsToUseHint> wantsToUseHint,
                         std::shared_ptr<IUserLoggedStream> userLoggedStream,
                         std::shared_ptr<LevelDesign::ILevelInitializedStream> levelInitializedStream,
                         std::shared_ptr<IHintConfigStream> hintConfigStream) {
    auto user = RxExtensions::WithLatestFromSelectRight(wantsToUseHint, userLoggedStream);
    auto userAndLevel = RxExtensions::WithLatestFromToTuple(user, levelInitializedStream);
    auto request = RxExtensions::WithLatestFromToTupleFlat(userAndLevel, hintConfigStream);
    SetObservable(request.Select([](const auto& values) {
        const auto& [payer, level, config] = values;
        // The payment is a side effect of the projection, and its result is the emitted value:
        // false means the credits were too few or the save failed.
        return payer->UseHint(config.cost, level);
    }));
}

}  // namespace Common::User
