#pragma once

#include "engine/core/Component.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Engine::UI {

// Fades, blocks or unblocks a whole subtree of screen elements at once.
class CanvasGroup : public ComponentT<CanvasGroup> {
public:
    CanvasGroup() = default;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    // The groups above this one stop counting for its subtree.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // What the enabled groups at and above `object` allow, combined.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const Engine::GameObject& object);

private:
    float _alpha = 1.0f;  // 0..1, multiplies every graphic's alpha
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine::UI
