#pragma once

namespace Engine::GlShaderSources {

// GLSL 3.30 core sources of the backend's programs. Instance attributes of the mesh programs sit
// at locations 3..9 (model matrix in 3..6, then colour, touched colour, parameters): see
// MeshInstance.
extern const char* const LitVertex;
extern const char* const LitFragment;
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
extern const char* const RibbonVertex;
extern const char* const RibbonFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const QuadVertex;
extern const char* const QuadFragment;

}  // namespace Engine::GlShaderSources
