#pragma once

#include "engine/render/PointerEventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/IInputListener.h"

#include <glm/vec2.hpp>

#include <map>

class VarnelGame;

namespace Varnel {

// A person's input, from the window or a script: a press over a screen element goes to the UI;
// a press anywhere else on the game board aims the ball through the launcher; the back key
// (Escape) goes back.
class InputRouter : public Engine::IInputListener {
public:
    explicit InputRouter(VarnelGame& game) : _game(game) {}

    void OnPointerEvent(const Engine::PointerEvent& event) override;
    void OnBackKey() override;

    // The screen position (pixels, bottom-left origin) of an element's centre.
    static glm::vec2 CentreOf(const Engine::GameObject& element);

private:
    VarnelGame& _game;
    Engine::UI::EventSystem _events;
    std::map<int, bool> _toUi;  // per pointer that is down: whether the UI took its press
    std::map<int, Engine::PointerEventData> _launcherTouches;
};

}  // namespace Varnel
