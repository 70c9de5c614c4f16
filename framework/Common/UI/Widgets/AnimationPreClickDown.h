#pragma once

#include "di/Optional.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "framework/Common/UI/IPressable.h"
#include "framework/Common/UI/Widgets/PreClickAnimation.h"
#include "rx/Subject.h"

#include <memory>

namespace Di {
class Access;
}

namespace Common::UI {

// A plain screen element that reports presses (not clicks), each once its pre-click animations
// have played. It needs a graphic on its object to be hit.
class AnimationPreClickDown : public Engine::ComponentT<AnimationPreClickDown>,
                              public Engine::UI::IPointerDownHandler,
                              public IPressable {
public:
    AnimationPreClickDown() = default;
    explicit AnimationPreClickDown(PreClickSettings settings) : _settings(std::move(settings)) {}
    AnimationPreClickDown(const AnimationPreClickDown& other);

    // The presses, each reported once the pre-click animations have ended.
    ::Rx::Observable<::Rx::Unit> OnPointerDownAsObservable();
    ::Rx::Observable<::Rx::Unit> OnPressed() override { return OnPointerDownAsObservable(); }

    const PreClickSettings& Settings() const { return _settings; }
    void SetSettings(PreClickSettings settings) { _settings = std::move(settings); }
    void SetRaycastBlocker(std::shared_ptr<IRaycastBlocker> blocker) { _viewManager = std::move(blocker); }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    friend class Di::Access;
    void InjectBase(Di::Optional<IRaycastBlocker> viewManager) { _viewManager = viewManager.Get(); }

    PreClickSettings _settings;
    std::shared_ptr<IRaycastBlocker> _viewManager;  // optional
    ::Rx::Subject<::Rx::Unit> _touch;
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
};

}  // namespace Common::UI
