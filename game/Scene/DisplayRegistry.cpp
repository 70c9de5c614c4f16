/*
 * Gives callers one shared registry of displays, filled a single time.
 */
#include "game/Scene/DisplayRegistry.h"

const DisplayRegistry& BuiltInDisplays() {
    return Engine::FilledOnce<DisplayRegistry, RegisterBuiltInDisplays>();
}
