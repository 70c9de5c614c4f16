/*
 * Forwards the flow's view requests unchanged to the manager, which must outlive this object.
 */
#include "game/Scene/ViewRequester.h"

#include "framework/ViewManager/ViewManager.h"

void ViewRequester::AskShowView(int index, ViewManager::Action action) {
    _manager->AskShowView(index, action);
}

void ViewRequester::SetRaycastEnabled(bool raycastEnabled) {
    _manager->SetRaycastEnabled(raycastEnabled);
}
