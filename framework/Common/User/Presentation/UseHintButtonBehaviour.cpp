/*
 * Keeps a button in step with whether a hint can be paid for. Init builds one stream of booleans
 * from the player's balance, the hint cost and hint availability, and hands each result to Apply,
 * which shows it in the way _method selects. A change in any of the three inputs recomputes the
 * flag.
 */
#include "framework/Common/User/Presentation/UseHintButtonBehaviour.h"

#include "engine/core/GameObject.h"
#include "framework/Common/User/User.h"
#include "rx/Observable.h"

namespace Common::User {

// The first balance comes from the logged user, later ones from newStock of each movement, so
// spending updates the button without a new login event. CombineLatest stays silent until balance,
// config and availability have each produced a value.
void UseHintButtonBehaviour::Init(std::shared_ptr<IHintConfigStream> hintConfigStream,
                                  std::shared_ptr<IUserLoggedStream> userLoggedStream,
                                  std::shared_ptr<IHintAvailableStream> hintAvailableStream) {
    ::Rx::Observable<int> balances =
        ::Rx::AsObservable(userLoggedStream)
            .Where([](const std::shared_ptr<User>& user) { return user != nullptr; })
            .Select([](const std::shared_ptr<User>& user) { return static_cast<int>(user->Credits()); })
            .Merge(User::GetCreditMovement().Select(
                [](const CreditMovement& movement) { return movement.newStock; }));
    UseHintButtonBehaviour* self = this;
    SetObservable(
        balances
            .CombineLatest(::Rx::AsObservable(hintConfigStream),
                           [](int balance, const HintConfig& config) { return balance >= config.cost; })
            .CombineLatest(::Rx::AsObservable(hintAvailableStream),
                           [](bool enough, bool available) { return enough && available; })
            .Do([self](bool usable) { self->Apply(usable); }));
}

void UseHintButtonBehaviour::Apply(bool usable) {
    switch (_method) {
        case Method::Interactable:
            if (component != nullptr)
                component->SetInteractable(usable);
            break;
        case Method::Enable:
            if (component != nullptr)
                component->SetEnabled(usable);
            break;
        case Method::Active:
            GameObject().SetActive(usable);
            break;
    }
}

}  // namespace Common::User
