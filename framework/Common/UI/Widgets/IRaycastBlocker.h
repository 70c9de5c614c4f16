#pragma once

namespace Common {

// Blocks or unblocks the whole interface's input (every view's raycasters and the back key).
// The view manager implements it; widgets that must keep the player's hands off the screen
// while they animate take it, optionally, by injection.
class IRaycastBlocker {
public:
    virtual ~IRaycastBlocker() = default;
    virtual void SetRaycastEnabled(bool raycastEnabled) = 0;
};

}  // namespace Common
