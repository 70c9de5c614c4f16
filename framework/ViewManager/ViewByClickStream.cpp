/*
 * Gathers one click source per screen element and merges them, so that a click on one of the
 * elements reaches the stream's subscribers. The constructor asks ClicksOf for each element's
 * source and hands the merged result to the shared base stream.
 */
#include "framework/ViewManager/ViewByClickStream.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Common/UI/Widgets/AnimationPreClickDown.h"
#include "framework/ViewManager/PointerDownTrigger.h"
#include "rx/Observable.h"

namespace ViewManager {

ViewByClickStream::ViewByClickStream(const std::vector<Engine::GameObject*>& elements) {
    std::vector<::Rx::Observable<::Rx::Unit>> clicks;
    clicks.reserve(elements.size());
    for (Engine::GameObject* element : elements) {
        if (element != nullptr)
            clicks.push_back(ClicksOf(*element));
    }
    SetObservable(::Rx::Merge(std::move(clicks)));
}

::Rx::Observable<::Rx::Unit> ViewByClickStream::ClicksOf(Engine::GameObject& element) {
    // The order decides: an element with both this component and a plain Button reports through
    // this one, as the first match returns.
    if (auto* animated = element.GetComponent<Common::UI::AnimationPreClickButton>())
        return animated->OnClickAsObservable();
    if (auto* button = element.GetComponent<Engine::UI::Button>())
        return Common::UI::ClicksOf(*button);
    if (auto* pressed = element.GetComponent<Common::UI::AnimationPreClickDown>())
        return pressed->OnPointerDownAsObservable();
    return PointerDownTrigger::Of(element).OnPointerDownAsObservable();
}

}  // namespace ViewManager
