/*
 * Sets the camera's field of view once, from the screen size at that moment; without a camera on
 * the object it does nothing.
 */
#include "game/Scene/HorizontalFov.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "framework/Common/UI/ScreenAdaptation/HorizontalFov.h"

void HorizontalFov::Awake() {
    if (auto* camera = GetComponent<Engine::Camera>())
        camera->SetFieldOfView(Common::UI::HorizontalFov::FieldOfViewFor(
            targetFov, screenRatio, range, Engine::Screen::Width(), Engine::Screen::Height()));
}
