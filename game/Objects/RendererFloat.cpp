/*
 * Changes one shader float by reading, editing and writing back the renderer's property block; the
 * renderer found is cached in the caller's own pointer.
 */
#include "game/Objects/RendererFloat.h"

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

void WriteRendererFloat(const Engine::Component& owner, Engine::MeshRenderer*& renderer,
                        Engine::MaterialPropertyBlock& block, const char* property, float value) {
    if (renderer == nullptr)
        renderer = owner.GetComponent<Engine::MeshRenderer>();
    if (renderer == nullptr)
        return;
    // `block` is refilled first because SetPropertyBlock hands back the whole set of overrides.
    renderer->GetPropertyBlock(block);
    block.SetFloat(property, value);
    renderer->SetPropertyBlock(block);
}
