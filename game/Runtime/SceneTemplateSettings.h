#pragma once

struct GameSceneSettings;
struct SceneTemplate;

// The template set's tuning of the pieces the game scene builds itself: what `scene` names
// replaces the value in `settings`; the rest keeps its value.
void ApplySceneTemplate(const SceneTemplate& scene, GameSceneSettings& settings);
