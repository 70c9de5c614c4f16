#pragma once

#include "framework/Common/Rx/SharedStream.h"
#include "framework/Common/UI/IPressable.h"
#include "framework/ViewManager/IViewAccessByClickStream.h"
#include "framework/ViewManager/IViewBackByClickStream.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
}  // namespace Engine

namespace ViewManager {

// The presses of a set of screen elements merged into one shared stream. Per element: a button's
// clicks (after its pre-click animations for an animated one), else the presses of an animated
// press element, else the element's plain pointer presses.
class ViewByClickStream : public Common::Rx::SharedStream<::Rx::Unit>,
                          public IViewAccessByClickStream,
                          public IViewBackByClickStream {
public:
    explicit ViewByClickStream(const std::vector<Engine::GameObject*>& elements);

    using Common::Rx::SharedStream<::Rx::Unit>::Subscribe;

    // The click stream of one element, by the rule above.
    static ::Rx::Observable<::Rx::Unit> ClicksOf(Engine::GameObject& element);
    // The element as a control pressed by the rule above. The scene keeps owning the element:
    // it must outlive the result.
    static std::shared_ptr<Common::UI::IPressable> PressableOf(Engine::GameObject& element);
};

}  // namespace ViewManager
