#pragma once

#include "di/Access.h"
#include "engine/ui/Text.h"
#include "framework/Common/Rx/Presentation/IntTextComponentObservableBehaviourImpl.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "framework/Common/User/CreditMovementReason.h"
#include "framework/Common/User/ICreditsRewardConfigStream.h"
#include "framework/Common/User/IHintConfigStream.h"
#include "framework/Common/User/IUserProgressStream.h"

#include <memory>

namespace Common::User {

// The amount of each credit movement whose reason is in the filter, times the multiplier, with
// the credit icon of `spriteIndex` after it (none when negative).
class TMPCreditBonusAmountBehaviour : public Common::Rx::ComponentObservableBehaviour<int, Engine::UI::Text> {
public:
    struct Settings {
        Engine::UI::Text* duplicateText = nullptr;
        int spriteIndex = -1;
        CreditMovementReason filter{};
        int multiplier = 1;
    };
    TMPCreditBonusAmountBehaviour() = default;
    explicit TMPCreditBonusAmountBehaviour(Settings settings) : _settings(settings) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

protected:
    // The credit movements are process-wide: nothing to inject.
    void Awake() override;

private:
    void SetValue(int amount);
    Settings _settings;
};

// The credits the remote configuration announces for a completed credit-reward cycle.
class TMPCreditRewardAmountBehaviour
    : public Common::Rx::ComponentObservableBehaviour<int, Engine::UI::Text> {
public:
    explicit TMPCreditRewardAmountBehaviour(Engine::UI::Text* duplicateText = nullptr)
        : _duplicateText(duplicateText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ICreditsRewardConfigStream> creditsRewardConfigStream);
    void SetValue(int amount);
    Engine::UI::Text* _duplicateText = nullptr;
};

// A count with an optional localised format, copied into `duplicateText` whatever wrote it (a new
// count or a language change).
class DuplicatedIntTextBehaviour : public Common::Rx::IntTextComponentObservableBehaviourImpl {
protected:
    explicit DuplicatedIntTextBehaviour(std::string locKey, Engine::UI::Text* duplicateText)
        : _duplicateText(duplicateText) {
        SetLocKey(std::move(locKey));
    }
    void LateUpdate() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }

private:
    Engine::UI::Text* _duplicateText = nullptr;
};

// What a hint costs, rebuilt in the new language after each change.
class TMPHintCostBehaviour : public DuplicatedIntTextBehaviour {
public:
    explicit TMPHintCostBehaviour(std::string locKey = {}, Engine::UI::Text* duplicateText = nullptr)
        : DuplicatedIntTextBehaviour(std::move(locKey), duplicateText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IHintConfigStream> hintConfigStream);
};

// The user's progression.
class TMPProgressionBehaviour : public DuplicatedIntTextBehaviour {
public:
    explicit TMPProgressionBehaviour(std::string locKey = {}, Engine::UI::Text* duplicateText = nullptr)
        : DuplicatedIntTextBehaviour(std::move(locKey), duplicateText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IUserProgressStream> userProgressStream);
};

}  // namespace Common::User
