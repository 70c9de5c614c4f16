/*
 * Feeds credit numbers into texts: each behaviour maps its source stream to an int and hands the
 * result to SetObservable. The bonus and reward amounts write both texts themselves in a Do step,
 * while the hint cost and progression leave the writing to their base and have the second text
 * synchronised in LateUpdate.
 */
#include "framework/Common/User/Presentation/CreditAmountBehaviours.h"

#include "framework/Common/User/Presentation/CreditTexts.h"
#include "framework/Common/User/User.h"
#include "rx/Observable.h"

namespace Common::User {

void TMPCreditBonusAmountBehaviour::Awake() {
    ComponentObservableBehaviour<int, Engine::UI::Text>::Awake();
    const Settings settings = _settings;
    TMPCreditBonusAmountBehaviour* self = this;
    SetObservable(User::GetCreditMovement()
                      .Where([settings](const CreditMovement& movement) {
                          // An empty filter has no bit in common with a reason, so it lets no
                          // movement through.
                          return HasReason(settings.filter, movement.reason);
                      })
                      .Select([settings](const CreditMovement& movement) {
                          // With a multiplier of 2, a movement of 20 becomes 40, and sprite index
                          // 1 then makes the text "40<sprite=1>".
                          return movement.amount * settings.multiplier;
                      })
                      .Do([self](int amount) { self->SetValue(amount); }));
}

void TMPCreditBonusAmountBehaviour::SetValue(int amount) {
    CreditTexts::Write(component, _settings.duplicateText,
                       CreditTexts::WithSprite(amount, _settings.spriteIndex));
}

void TMPCreditRewardAmountBehaviour::Init(
    std::shared_ptr<ICreditsRewardConfigStream> creditsRewardConfigStream) {
    TMPCreditRewardAmountBehaviour* self = this;
    SetObservable(::Rx::AsObservable(creditsRewardConfigStream)
                      .Select([](const CreditsRewardConfig& config) { return config.amount; })
                      .Do([self](int amount) { self->SetValue(amount); }));
}

void TMPCreditRewardAmountBehaviour::SetValue(int amount) {
    CreditTexts::Write(component, _duplicateText, std::to_string(amount));
}

// Compares the finished texts after the frame's updates instead of hooking into the writer, so a
// change from any source is picked up; SetText is called only when they differ.
void DuplicatedIntTextBehaviour::LateUpdate() {
    if (_duplicateText != nullptr && component != nullptr &&
        _duplicateText->GetText() != component->GetText())
        _duplicateText->SetText(component->GetText());
}

void TMPHintCostBehaviour::Init(std::shared_ptr<IHintConfigStream> hintConfigStream) {
    SetObservable(
        ::Rx::AsObservable(hintConfigStream).Select([](const HintConfig& config) { return config.cost; }));
}

void TMPProgressionBehaviour::Init(std::shared_ptr<IUserProgressStream> userProgressStream) {
    SetObservable(::Rx::AsObservable(userProgressStream).Select([](std::int32_t progression) {
        return static_cast<int>(progression);
    }));
}

}  // namespace Common::User
