/*
 * Copies the values a scene template names over the matching settings, one by one. The tests are
 * for presence, not for value, so a ball radius of 0 would still be copied.
 */
#include "game/Runtime/SceneTemplateSettings.h"

#include "game/Content/TemplateLibrary.h"
#include "game/Runtime/GameScene.h"

#include <cstddef>

void ApplySceneTemplate(const SceneTemplate& scene, GameSceneSettings& settings) {
    if (scene.ballRadius)
        settings.ballRadius = *scene.ballRadius;
    if (scene.ballBody)
        settings.ballBody = *scene.ballBody;
    if (scene.ballMaterial)
        settings.ballMaterial = *scene.ballMaterial;
    if (scene.floorMaterial)
        settings.floorMaterial = *scene.floorMaterial;
    if (scene.explosionPoolSize)
        settings.explosionPoolSize = static_cast<std::size_t>(*scene.explosionPoolSize);
}
