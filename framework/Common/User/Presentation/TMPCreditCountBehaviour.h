#pragma once

#include "di/Access.h"
#include "engine/ui/Text.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "framework/Common/User/CreditMovementReason.h"
#include "framework/Common/User/IUserLoggedStream.h"

#include <memory>

namespace Common::User {

// The credit balance in the text on its object. Without animation it follows the balance. With
// it, a gain (of a reason the filter lets through, or any when the filter is off) leaves the old
// balance shown and resets the count-up percent to 0; as the percent rises to 1 the number counts
// up to the new balance, and reaching 1 settles on the user's balance. Gains during a count-up
// keep its start and move its end. The percent is driven by the scene — or, with
// `countUpSeconds` above 0, by the component itself, from 0 to 1 over that time after each gain.
class TMPCreditCountBehaviour : public Common::Rx::ComponentObservableBehaviour<int, Engine::UI::Text> {
public:
    struct Settings {
        bool useAnimation = false;
        bool useFilterReason = false;
        CreditMovementReason filterReason{};
        Engine::UI::Text* duplicateText = nullptr;
        float countUpSeconds = 0.0f;
    };

    TMPCreditCountBehaviour() = default;
    explicit TMPCreditCountBehaviour(Settings settings) : _settings(settings) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    float ApplyNextPercent() const { return _applyNextPercent; }
    void SetApplyNextPercent(float percent) { _applyNextPercent = percent; }

protected:
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IUserLoggedStream> userLoggedStream);
    void SetValue(int value);

    Settings _settings;
    float _applyNextPercent = 0.0f;
    bool _countingUp = false;  // a gain waits for the self-driven percent
};

}  // namespace Common::User
