/*
 * Keeps the marker's visibility in its object's active flag and passes screen points through
 * unchanged, so the conversion here always succeeds.
 */
#include "game/Player/TouchZoneMarker.h"

#include "engine/core/GameObject.h"

bool TouchZoneMarker::ScreenPointToLocal(const glm::vec2& screenPoint, const Engine::Camera* camera,
                                         glm::vec2& local) const {
    (void)camera;
    local = screenPoint;
    return true;
}

void TouchZoneMarker::Show(bool shown) {
    GameObject().SetActive(shown);
}

bool TouchZoneMarker::IsShown() const {
    return GameObject().ActiveSelf();
}
