#pragma once

#include "di/Access.h"
#include "engine/core/Component.h"
#include "framework/Ads/IAdParametersConfigStream.h"
#include "rx/Disposable.h"

#include <memory>

namespace Engine::UI {
class Text;
}

namespace Common::User {

// The credits a rewarded video grants, "+20", with the credit icon after it when `showCoins`.
class RewardedBonusTmp : public Engine::Component {
public:
    explicit RewardedBonusTmp(bool showCoins = false) : _showCoins(showCoins) {}
    ~RewardedBonusTmp() override { _subscription.Dispose(); }
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    static std::string TextFor(int bonus, bool showCoins);

protected:
    void OnDestroy() override { _subscription.Dispose(); }

private:
    friend class Di::Access;
    // Subscribes at once, for the component's lifetime.
    void Init(std::shared_ptr<Ads::IAdParametersConfigStream> adParametersConfigStream);

    bool _showCoins = false;
    Engine::UI::Text* _textComponent = nullptr;
    ::Rx::Disposable _subscription;
};

}  // namespace Common::User
