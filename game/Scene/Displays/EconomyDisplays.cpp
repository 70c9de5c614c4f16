// The displays of the player's credits.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/Common/User/Presentation/TMPCreditCountBehaviour.h"
#include "game/Flow/Screens/ScoreDisplays.h"
#include "game/Scene/DisplayRegistry.h"
#include "game/Scene/Displays/DisplayEntries.h"
#include "game/Scene/ViewBuilder.h"

namespace {

using Common::User::CreditMovementReason;

// The gains a player sees arrive: the level's credits and what a rewarded video pays. Other
// movements (a purchase, a spent hint) change the number at once.
constexpr CreditMovementReason CountedUp =
    CreditMovementReason::Progression | CreditMovementReason::RewardedVideo;

// The counter's pop, renamed to the trigger the credit animator plays; the score's pop when the
// layout has no clip of its own for the arrival.
std::shared_ptr<const Engine::AnimationClip> ArrivalClip(const ViewBuilder& builder) {
    auto clip = builder.Clip(Displays::CreditArrivalClip);
    if (!clip)
        clip = builder.Clip(ArcadeScoreAnimatorController::ScoreTrigger);
    if (!clip)
        return nullptr;
    return std::make_shared<Engine::AnimationClip>(ArcadeScoreAnimatorController::ScoreTrigger,
                                                   clip->Curves(), clip->Wrap(), clip->Length());
}

}  // namespace

namespace Displays {

// The balance, counting up over `CreditCountUpSeconds` after each gain the player sees arrive,
// with the counter's pop as the coins reach it.
DisplayEntry CreditsDisplay() {
    return {"credits", false, [](const DisplaySite& site) {
                Engine::GameObject& label = site.builder.Held(site.label->GameObject());
                Common::User::TMPCreditCountBehaviour::Settings settings;
                settings.useAnimation = true;
                settings.useFilterReason = true;
                settings.filterReason = CountedUp;
                settings.countUpSeconds = CreditCountUpSeconds;
                site.builder.Inject(label,
                                    label.AddComponent<Common::User::TMPCreditCountBehaviour>(settings));
                if (auto clip = ArrivalClip(site.builder)) {
                    auto& animation = site.object.AddComponent<Engine::Animation>();
                    animation.AddClip(clip);
                    site.object.AddComponent<CreditCountAnimatorController>(&animation, true, CountedUp);
                }
            }};
}

}  // namespace Displays
