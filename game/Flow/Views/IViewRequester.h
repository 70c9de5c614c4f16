#pragma once

#include "framework/ViewManager/Action.h"

// What the level flow asks of the view manager: show a view, and block or unblock all input
// (every view's raycasters and the device's back key) while the flow waits on something.
class IViewRequester {
public:
    virtual ~IViewRequester() = default;
    virtual void AskShowView(int index, ViewManager::Action action) = 0;
    virtual void SetRaycastEnabled(bool raycastEnabled) = 0;
};
