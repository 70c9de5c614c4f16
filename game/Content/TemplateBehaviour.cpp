/*
 * Hands out the built-in behaviours' registry, filled on first use.
 */
#include "game/Content/TemplateBehaviour.h"

const BehaviourRegistry& BuiltInBehaviours() {
    return Engine::FilledOnce<BehaviourRegistry, RegisterBuiltInBehaviours>();
}
