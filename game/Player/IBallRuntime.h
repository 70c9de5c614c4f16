#pragma once

namespace Engine {
class GameObject;
}

// The level runtime as the ball reports to it: the shot it starts, the level objects it touches
// and the collectibles it takes.
class IBallRuntime {
public:
    virtual ~IBallRuntime() = default;

    // The ball was launched: the shot starts.
    virtual void UseBall() = 0;
    // The ball entered a collectible's trigger.
    virtual void Collect(Engine::GameObject& item) = 0;
    // Colour and highlight feedback on what the ball began touching.
    virtual void ColorTouchedByPlayer(Engine::GameObject& go) = 0;
};
