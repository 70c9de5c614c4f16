/*
 * Keeps a running count by turning each of its three inputs into an update, a function from the
 * old count to the new one, and folding the merged updates from 0. Level starts and ended flows
 * give 0 whatever the count was, while Progression movements add their amount.
 */
#include "game/Flow/CreditsGainOnLevelStream.h"

#include "framework/Common/User/User.h"
#include "game/Flow/Fold.h"

#include <functional>

void CreditsGainOnLevelStream::Init(
    std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream,
    std::shared_ptr<IEndGameFlowEndedStream> endGameFlowEndedStream) {
    using Update = std::function<int(int)>;
    const Update reset = [](int) { return 0; };
    auto starts = Rx::AsObservable(levelInitializedStream).Select([reset](const auto&) { return reset; });
    auto ends =
        Rx::AsObservable(endGameFlowEndedStream).Select([reset](EndGameFlowEndedResult) { return reset; });
    auto gains = Common::User::User::GetCreditMovement()
                     .Where([](const Common::User::CreditMovement& movement) {
                         return movement.reason == Common::User::CreditMovementReason::Progression;
                     })
                     .Select([](const Common::User::CreditMovement& movement) {
                         return Update([amount = movement.amount](int count) { return count + amount; });
                     });
    // Fold does not emit its seed, so StartWith gives the first 0; gains of 5 and 3 then emit 5
    // and 8.
    SetObservable(Fold(starts.Merge(ends, gains), 0, [](int count, const Update& update) {
                      return update(count);
                  }).StartWith(0));
}
