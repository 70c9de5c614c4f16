/*
 * Folds the canvas groups from an object up through its ancestors into one effect.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine::UI {

CanvasGroup::Effect CanvasGroup::EffectOn(const Engine::GameObject& object) {
    Effect effect;
    for (const Engine::Transform* t = &object.Transform(); t != nullptr; t = t->Parent()) {
        const auto* group = t->GameObject().GetComponent<CanvasGroup>();
        if (group == nullptr || !group->Enabled())
            continue;
        // Alphas multiply, so 0.5 inside 0.5 gives 0.25.
        effect.alpha *= group->Alpha();
        effect.interactable = effect.interactable && group->Interactable();
        effect.blocksRaycasts = effect.blocksRaycasts && group->BlocksRaycasts();
        // Tested after the group is applied, so an ignoring group still counts itself; a disabled
        // one never gets here.
        if (group->IgnoreParentGroups())
            break;
    }
    return effect;
}

}  // namespace Engine::UI
