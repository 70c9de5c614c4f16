#pragma once

namespace Engine {
class Component;
class MaterialPropertyBlock;
class MeshRenderer;
}  // namespace Engine

// Sets one float of the renderer's property overrides, keeping the others: the renderer is
// found on `owner`'s object the first time (and stays null, writing nothing, when it has none).
void WriteRendererFloat(const Engine::Component& owner, Engine::MeshRenderer*& renderer,
                        Engine::MaterialPropertyBlock& block, const char* property, float value);
