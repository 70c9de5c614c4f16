/*
 * Splits pointer input between the UI and the ball launcher. The press decides who owns a pointer,
 * and its moves and release follow that owner until it lifts, whatever lies under it by then. A
 * press that hits no element while another view than the game board is current gets no owner, so
 * the rest of that touch is ignored.
 */
#include "app/varnel/InputRouter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/Android/BackKeySource.h"
#include "framework/ViewManager/ViewConstants.h"
#include "framework/ViewManager/ViewManager.h"
#include "game/Launcher/EventLauncherController.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/GameScene.h"
#include "game/Scene/VarnelGame.h"

namespace Varnel {

glm::vec2 InputRouter::CentreOf(const Engine::GameObject& element) {
    const auto* rect = element.GetComponent<Engine::UI::RectTransform>();
    // An element without a RectTransform yields (0, 0), which reads the same as a real point in
    // the bottom-left corner.
    if (rect == nullptr)
        return glm::vec2(0.0f);
    return Engine::UI::RectTransformUtility::LocalPointToScreenPoint(*rect, rect->GetRect().Center());
}

void InputRouter::OnPointerEvent(const Engine::PointerEvent& event) {
    const int id = event.pointerId;
    switch (event.phase) {
        case Engine::PointerPhase::Down: {
            // The UI is asked first, so a button drawn over the board takes the press and the ball
            // is not aimed through it.
            if (_events.IsPointerOverElement(event.position)) {
                _toUi[id] = true;
                _events.PointerDown(id, event.position);
            } else if (_game.Views().CurrentView() == ViewManager::ViewConstants::Gameboard) {
                _toUi[id] = false;
                // Replaces an entry already held for this id, so the press position that a cancel
                // returns to is the one of this press.
                auto [it, added] = _launcherTouches.insert_or_assign(
                    id, Engine::PointerEventData(event.position, nullptr, id));
                _game.Launcher().OnPointerDown(it->second);
            }
            break;
        }
        case Engine::PointerPhase::Move:
            // A finger pressed on a button and dragged onto the board stays with the UI: with
            // _toUi[0] true, pointer 0 never reaches the launcher here.
            if (auto ui = _toUi.find(id); ui != _toUi.end() && ui->second) {
                _events.PointerMove(id, event.position);
            } else if (auto touch = _launcherTouches.find(id); touch != _launcherTouches.end()) {
                touch->second.MoveTo(event.position);
                _game.Launcher().OnDrag(touch->second);
            }
            break;
        case Engine::PointerPhase::Up:
        case Engine::PointerPhase::Cancel:
            if (auto ui = _toUi.find(id); ui != _toUi.end() && ui->second) {
                if (event.phase == Engine::PointerPhase::Up)
                    _events.PointerUp(id, event.position);
                else
                    _events.PointerCancel(id);
            } else if (auto touch = _launcherTouches.find(id); touch != _launcherTouches.end()) {
                // A cancelled touch launches nothing: the aim goes back to where it was pressed
                // (a drag of no length) before the drag ends, since the release launches along
                // the last drag, not the point it is given.
                if (event.phase == Engine::PointerPhase::Cancel) {
                    touch->second.MoveTo(touch->second.PressPosition());
                    _game.Launcher().OnDrag(touch->second);
                } else {
                    touch->second.MoveTo(event.position);
                }
                _game.Launcher().OnEndDrag(touch->second);
                _launcherTouches.erase(touch);
            }
            // Forgets the pointer for either owner, since its id may come back for a new press;
            // for an id that was never recorded this does nothing.
            _toUi.erase(id);
            break;
    }
}

void InputRouter::OnBackKey() {
    _game.BackKey().Press();
}

}  // namespace Varnel
