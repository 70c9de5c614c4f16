/*
 * Finds for each element the control that reports its presses, and merges those streams into the
 * shared one. PressableOf makes the choice; ClicksOf and the constructor build on it.
 */
#include "framework/ViewManager/ViewByClickStream.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Common/UI/Widgets/AnimationPreClickDown.h"
#include "framework/ViewManager/PointerDownTrigger.h"
#include "rx/Observable.h"

namespace ViewManager {
namespace {

// A component of the scene handed out without ownership.
std::shared_ptr<Common::UI::IPressable> Borrowed(Common::UI::IPressable* control) {
    // Aliasing an empty shared_ptr gives a pointer with no owner count: it never deletes the
    // control, nor keeps it alive.
    return std::shared_ptr<Common::UI::IPressable>(std::shared_ptr<void>(), control);
}

// A toolkit button, pressed by its clicks.
class PlainButton : public Common::UI::IPressable {
public:
    explicit PlainButton(Engine::UI::Button& button) : _clicks(Common::UI::ClicksOf(button)) {}
    ::Rx::Observable<::Rx::Unit> OnPressed() override { return _clicks; }

private:
    ::Rx::Observable<::Rx::Unit> _clicks;
};

}  // namespace

ViewByClickStream::ViewByClickStream(const std::vector<Engine::GameObject*>& elements) {
    std::vector<::Rx::Observable<::Rx::Unit>> clicks;
    clicks.reserve(elements.size());
    for (Engine::GameObject* element : elements) {
        // Null entries are skipped, so a list may have gaps.
        if (element != nullptr)
            clicks.push_back(ClicksOf(*element));
    }
    SetObservable(::Rx::Merge(std::move(clicks)));
}

::Rx::Observable<::Rx::Unit> ViewByClickStream::ClicksOf(Engine::GameObject& element) {
    return PressableOf(element)->OnPressed();
}

std::shared_ptr<Common::UI::IPressable> ViewByClickStream::PressableOf(Engine::GameObject& element) {
    // The order matters when an element carries several of these: the animated button is tried
    // before Button, so its presses come after the pre-click animations.
    if (auto* animated = element.GetComponent<Common::UI::AnimationPreClickButton>())
        return Borrowed(animated);
    if (auto* button = element.GetComponent<Engine::UI::Button>())
        return std::make_shared<PlainButton>(*button);
    if (auto* pressed = element.GetComponent<Common::UI::AnimationPreClickDown>())
        return Borrowed(pressed);
    // The fallback may add a trigger component to the element, so even asking for its clicks can
    // change it.
    return Borrowed(&PointerDownTrigger::Of(element));
}

}  // namespace ViewManager
