#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "framework/Common/UI/IPressable.h"
#include "rx/Observable.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

#include <memory>

namespace ViewManager {

// Turns the pointer presses on a plain screen element into a stream; completes when the
// element's trigger is destroyed.
class PointerDownTrigger : public Engine::Component,
                           public Engine::UI::IPointerDownHandler,
                           public Common::UI::IPressable {
public:
    PointerDownTrigger() = default;
    // A copy has its own stream.
    PointerDownTrigger(const PointerDownTrigger& other) : Engine::Component(other) {}

    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<PointerDownTrigger>(*this);
    }

    ::Rx::Observable<::Rx::Unit> OnPointerDownAsObservable() const { return _pressed.AsObservable(); }
    ::Rx::Observable<::Rx::Unit> OnPressed() override { return OnPointerDownAsObservable(); }
    void OnPointerDown(Engine::PointerEventData& eventData) override;

    // The element's trigger, added on first use.
    static PointerDownTrigger& Of(Engine::GameObject& element);

protected:
    void OnDestroy() override { _pressed.OnCompleted(); }

private:
    ::Rx::Subject<::Rx::Unit> _pressed;
};

}  // namespace ViewManager
