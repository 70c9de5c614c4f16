/*
 * Keeps one process-wide environment in a function-local static; setters assign into it, so
 * references from Environment stay valid and see later changes.
 */
#include "engine/render/backend/RenderSettings.h"

namespace Engine {
namespace {

RenderEnvironment& Current() {
    static RenderEnvironment environment;
    return environment;
}

}  // namespace

const RenderEnvironment& RenderSettings::Environment() {
    return Current();
}

void RenderSettings::SetEnvironment(const RenderEnvironment& environment) {
    Current() = environment;
}

void RenderSettings::Reset() {
    Current() = RenderEnvironment{};
}

}  // namespace Engine
