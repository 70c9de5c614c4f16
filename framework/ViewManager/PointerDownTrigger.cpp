/*
 * Publishes presses on an element through the trigger that Of finds or adds.
 */
#include "framework/ViewManager/PointerDownTrigger.h"

namespace ViewManager {

void PointerDownTrigger::OnPointerDown(Engine::PointerEventData& eventData) {
    (void)eventData;
    _pressed.OnNext(::Rx::Unit{});
}

PointerDownTrigger& PointerDownTrigger::Of(Engine::GameObject& element) {
    // Reusing the trigger lets repeated calls share one stream.
    if (auto* trigger = element.GetComponent<PointerDownTrigger>())
        return *trigger;
    return element.AddComponent<PointerDownTrigger>();
}

}  // namespace ViewManager
