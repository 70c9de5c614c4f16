#pragma once

#include "di/Optional.h"
#include "engine/ui/Button.h"
#include "framework/Common/UI/IButton.h"
#include "framework/Common/UI/Widgets/PreClickAnimation.h"

#include <memory>
#include <string>

namespace Di {
class Access;
}

namespace Common::UI {

// A button that plays its pre-click animations before it reports a click: while they play the
// button takes no input and, with a view manager, neither does the rest of the interface.
class AnimationPreClickButton : public Engine::UI::Button, public IButton {
public:
    AnimationPreClickButton() = default;
    explicit AnimationPreClickButton(PreClickSettings settings, std::string id = {})
        : _settings(std::move(settings)), _id(std::move(id)) {}
    AnimationPreClickButton(const AnimationPreClickButton& other);
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<AnimationPreClickButton>(*this);
    }

    // The clicks, each reported once the pre-click animations have ended.
    ::Rx::Observable<::Rx::Unit> OnClickAsObservable();

    const PreClickSettings& Settings() const { return _settings; }
    void SetSettings(PreClickSettings settings) { _settings = std::move(settings); }
    void SetRaycastBlocker(std::shared_ptr<IRaycastBlocker> blocker) { _viewManager = std::move(blocker); }

    // IButton: the delayed clicks are the button's clicks.
    const std::string& Id() const override { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    ::Rx::Observable<::Rx::Unit> OnClick() override { return OnClickAsObservable(); }
    bool IsInteractable() const override { return Engine::UI::Button::IsInteractable(); }
    void SetInteractable(bool interactable) override { Engine::UI::Button::SetInteractable(interactable); }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    // The raw clicks the animations delay: by default the button's click event.
    virtual ::Rx::Observable<::Rx::Unit> GetBaseObservable();

    std::weak_ptr<const void> Lifetime() const { return _lifetime; }

private:
    friend class Di::Access;
    void InjectBase(Di::Optional<IRaycastBlocker> viewManager) { _viewManager = viewManager.Get(); }

    PreClickSettings _settings;
    std::string _id;
    std::shared_ptr<IRaycastBlocker> _viewManager;  // optional
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
};

// Turns a button's click event into an observable (one Unit per click). The subscription may
// outlive the button: it then simply ends.
::Rx::Observable<::Rx::Unit> ClicksOf(Engine::UI::Button& button);

}  // namespace Common::UI
