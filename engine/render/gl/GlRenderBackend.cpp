/*
 * Renders scenes and the 2-D overlay with OpenGL, from BeginFrame through DrawScene to EndFrame.
 * DrawScene has the collector flatten the scene into one list, uploads its instance, billboard and
 * ribbon arrays once, then replays the list's camera passes, each naming its share as index
 * ranges. Within a pass the order is shadow map, clear, sky, opaque meshes, transparent meshes,
 * particles, ribbons. The draw methods share GL state, so each restores the depth mask and
 * blending it changed. Counters gather in _current and become visible through _stats only when
 * EndFrame has drawn the quads.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/backend/RenderSettings.h"
#include "engine/render/gl/GlShaderSources.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <cstddef>

namespace Engine {
namespace {

// GL takes buffer offsets through a pointer parameter; with a buffer bound, the value is read as
// bytes from its start.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Grows a streaming buffer to hold `needed` elements (doubling, never shrinking) and uploads them.
template <typename T>
void Stream(GLuint buffer, std::size_t& capacity, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Vertex arrays refer to the buffer by name, so giving it new storage does not invalidate
    // them. A capacity of 100 that must hold 101 becomes 200, and one that must hold 500 becomes
    // 500.
    if (data.size() > capacity) {
        capacity = std::max(data.size(), capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(T)), nullptr, GL_STREAM_DRAW);
    }
    if (!data.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data());
}

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

Result<std::unique_ptr<GlRenderBackend>> GlRenderBackend::Create(const GlRenderBackendSettings& settings) {
    using R = Result<std::unique_ptr<GlRenderBackend>>;
    namespace S = GlShaderSources;
    // Each table row points at the member its program goes to, so this struct must stay in place
    // until the loop ends; it is moved into the backend afterwards. An early return destroys the
    // programs built so far.
    Programs programs;
    struct Build {
        const char* name;
        const char* vertex;
        const char* fragment;
        std::unique_ptr<GlProgram>* slot;
    };
    const Build builds[] = {{"lit", S::LitVertex, S::LitFragment, &programs.lit},
                            {"shadow", S::ShadowVertex, S::ShadowFragment, &programs.shadow},
                            {"particle", S::ParticleVertex, S::ParticleFragment, &programs.particle},
                            {"ribbon", S::RibbonVertex, S::RibbonFragment, &programs.ribbon},
                            {"sky", S::SkyVertex, S::SkyFragment, &programs.sky}};
    for (const Build& build : builds) {
        auto program = GlProgram::Create(build.name, build.vertex, build.fragment);
        if (!program)
            return R::Failure(program.Error());
        *build.slot = std::move(program).Value();
    }
    auto quads = GlQuadRenderer::Create();
    if (!quads)
        return R::Failure(quads.Error());
    auto backend = std::make_unique<GlRenderBackend>(settings, std::move(programs), std::move(quads).Value());
    // The shadow map is made after construction because it can fail. On failure the backend's
    // destructor cleans up what exists, and GL ignores deleting the name 0.
    if (!backend->CreateShadowMap())
        return R::Failure("the shadow map's framebuffer is incomplete");
    return R::Success(std::move(backend));
}

GlRenderBackend::GlRenderBackend(const GlRenderBackendSettings& settings, Programs programs,
                                 std::unique_ptr<GlQuadRenderer> quads)
    : _settings(settings), _programs(std::move(programs)), _quads(std::move(quads)) {
    // Keeps the texture size within 64 to 8192: 16 becomes 64 and 20000 becomes 8192. The clamped
    // value is stored because the shadow pass uses it again as its viewport.
    _settings.shadowMapSize = std::clamp(_settings.shadowMapSize, 64, 8192);
    glGenBuffers(1, &_instanceBuffer);
    // The sky's triangle is made from gl_VertexID alone, but core GL draws only with an array bound.
    glGenVertexArrays(1, &_skyArray);

    // A unit square around the origin in triangle-strip order: vertices 0, 1, 2 and 1, 2, 3 form
    // its two triangles. All particles share it.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &_particleArray);
    glGenBuffers(1, &_particleCorners);
    glGenBuffers(1, &_particleBuffer);
    glBindVertexArray(_particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, _particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    // Only the corner attribute is fixed here. Attributes 1 and 2 are per particle and are pointed
    // at each batch's range in DrawParticles.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));

    glGenVertexArrays(1, &_ribbonArray);
    glGenBuffers(1, &_ribbonBuffer);
    glBindVertexArray(_ribbonArray);
    glBindBuffer(GL_ARRAY_BUFFER, _ribbonBuffer);
    // Ribbons need no per-batch setup: glDrawArrays takes a first vertex, so these pointers serve
    // each strip.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          Offset(offsetof(RibbonVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          Offset(offsetof(RibbonVertex, color)));
    glBindVertexArray(0);
}

GlRenderBackend::~GlRenderBackend() {
    // The quad renderer knows these colour textures as adopted and leaves them alone, so this is
    // the one place that deletes them at shutdown.
    for (auto& [id, target] : _targets) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.color);
        glDeleteRenderbuffers(1, &target.depth);
    }
    glDeleteFramebuffers(1, &_shadowFramebuffer);
    glDeleteTextures(1, &_shadowTexture);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteVertexArrays(1, &_skyArray);
    glDeleteVertexArrays(1, &_particleArray);
    glDeleteBuffers(1, &_particleCorners);
    glDeleteBuffers(1, &_particleBuffer);
    glDeleteVertexArrays(1, &_ribbonArray);
    glDeleteBuffers(1, &_ribbonBuffer);
}

bool GlRenderBackend::CreateShadowMap() {
    const int size = _settings.shadowMapSize;
    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a shadow sampler return the result of a comparison instead of a depth: 1 where the
    // tested depth is at or in front of the stored one, meaning lit. With linear filtering GL can
    // blend neighbouring results, which softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // There is no colour attachment, and GL 3.3 treats a framebuffer whose draw or read buffer
    // names an empty attachment as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void GlRenderBackend::BeginFrame(glm::ivec2 screenSize) {
    // A window reported as 0x0 is treated as 1x1, so the sizes handed on to the collector, Flush
    // and ReadPixels stay positive.
    _screenSize = glm::max(screenSize, glm::ivec2(1));
    _current = RenderStats{};
    _quads->BeginFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _screenSize.x, _screenSize.y);
    // glClear obeys the scissor box and the depth mask, so both are opened first; otherwise part
    // of the last frame could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Nothing drawn yet this frame is the default background: black, like a phone's letterbox.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

TextureHandle GlRenderBackend::CreateRenderTexture(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::ErrorFormat("render texture of {0}x{1} pixels refused", width, height);
        return {};
    }
    // The depth buffer is a renderbuffer because it is only tested against while drawing, while
    // the colour has to be a texture that quads can sample.
    RenderTarget target;
    target.width = width;
    target.height = height;
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Nothing has been registered yet, so the three GL objects are released here by hand; the
    // destructor only sees targets in _targets.
    if (!complete) {
        Log::ErrorFormat("render texture of {0}x{1} pixels: framebuffer incomplete", width, height);
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.color);
        glDeleteRenderbuffers(1, &target.depth);
        return {};
    }
    // The same id keys both maps: the quad renderer finds the colour texture by it, and DrawScene
    // finds the framebuffer.
    const TextureHandle handle = _quads->Adopt(target.color, width, height);
    _targets.emplace(handle.id, target);
    return handle;
}

void GlRenderBackend::SetCameraTarget(const Camera& camera, std::optional<TextureHandle> texture) {
    std::vector<CameraTarget> targets = _collector.CameraTargets();
    // Dropping the camera's old entry first leaves at most one per camera. It also means that an
    // empty texture, or a handle that is not a render texture, puts the camera back on the screen.
    std::erase_if(targets, [&](const CameraTarget& t) { return t.camera == &camera; });
    if (texture) {
        auto it = _targets.find(texture->id);
        if (it == _targets.end()) {
            Log::Error("a camera's target is not a render texture: it stays on the screen");
        } else {
            targets.push_back({&camera, texture->id, it->second.width, it->second.height});
        }
    }
    _collector.SetCameraTargets(std::move(targets));
}

// Points the per-instance attributes at one batch's slice of the shared instance buffer. The
// mesh's vertex array must already be bound, since that is where the settings are stored. They are
// redone for each draw because GL 3.3 has no draw call that takes a first instance.
void GlRenderBackend::BindInstances(std::uint32_t firstInstance, bool full) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(MeshInstance);
    const GLsizei stride = sizeof(MeshInstance);
    // Each location carries one vec4 of 16 bytes: 3 to 6 cover the first four, 3 to 9 the first
    // seven. Location 5 reads 32 bytes into the instance.
    const GLuint last = full ? 9 : 6;
    for (GLuint location = 3; location <= last; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + (location - 3) * sizeof(glm::vec4)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
}

bool GlRenderBackend::DrawBatch(const MeshBatch& batch) {
    const GlMeshCache::GpuMesh& mesh = _meshes.Get(batch.mesh, _frame);
    // Skipped before any counting, so the statistics hold only draws that were issued.
    if (mesh.indexCount == 0)
        return false;
    glBindVertexArray(mesh.vertexArray);
    BindInstances(batch.firstInstance, true);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, Offset(0),
                            static_cast<GLsizei>(batch.instanceCount));
    ++_current.drawCalls;
    return true;
}

void GlRenderBackend::DrawShadowPass(const CameraPass& pass) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, _settings.shadowMapSize, _settings.shadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // There is one shadow map for all cameras, so it is cleared and redrawn for each pass that
    // needs it, just before that pass's meshes read it.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep slopes, so that
    // surfaces do not shade themselves through rounding.
    glPolygonOffset(1.0f, 2.0f);
    _programs.shadow->Use();
    _programs.shadow->Set("uViewProjection", pass.light.shadowViewProjection);
    for (std::uint32_t b = pass.firstBatch; b < pass.firstBatch + pass.batchCount; ++b) {
        const MeshBatch& batch = _list.batches[b];
        // Transparent materials cast no shadow even when castShadows is set; a depth map could
        // only record them as solid.
        if (!batch.material->castShadows || batch.material->transparent)
            continue;
        // Shadow draws count twice over: DrawBatch adds them to drawCalls, and this adds them to
        // shadowDrawCalls.
        if (DrawBatch(batch))
            ++_current.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderBackend::DrawSky(const CameraPass& pass) {
    const RenderEnvironment& environment = RenderSettings::Environment();
    // Without a sky, the background colour that DrawScene cleared to stays.
    if (!environment.sky)
        return;
    GlProgram& program = *_programs.sky;
    program.Use();
    // The inverse takes screen positions back to world space, giving the sky a view direction for
    // each pixel without any geometry.
    program.Set("uInverseViewProjection", glm::inverse(pass.projection * pass.view));
    program.Set("uHorizon", glm::vec3(pass.background.r, pass.background.g, pass.background.b));
    program.Set("uZenith", Rgb(environment.skyZenith));
    // The sky neither tests nor writes depth, so whatever is drawn after it lands on top, however
    // far away.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_skyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_current.drawCalls;
    glDepthMask(GL_TRUE);
}

// Runs twice per pass over the same batches, and each run skips what the other takes. Opaque
// meshes go first so that their depth hides transparent ones behind them.
void GlRenderBackend::DrawMeshes(const CameraPass& pass, bool transparent) {
    GlProgram& lit = *_programs.lit;
    lit.Use();
    const RenderEnvironment& environment = RenderSettings::Environment();
    lit.Set("uViewProjection", pass.projection * pass.view);
    lit.Set("uShadowViewProjection", pass.light.shadowViewProjection);
    lit.Set("uCameraPosition", pass.position);
    lit.Set("uAmbient", Rgb(environment.ambientColor));
    lit.Set("uGroundAmbient", Rgb(environment.groundAmbient));
    lit.Set("uLightOn", pass.light.present ? 1 : 0);
    lit.Set("uLightDirection", pass.light.direction);
    lit.Set("uLightColor", pass.light.color);
    lit.Set("uShadowsOn", pass.light.present && pass.light.shadows ? 1 : 0);
    lit.Set("uShadowStrength", pass.light.shadowStrength);
    lit.Set("uShadowBias", pass.light.shadowBias);
    // The sampler uniform holds a texture unit, not a texture name: the shadow map goes on unit 1.
    // Unit 0 is made active again because other code binds its textures without choosing a unit.
    lit.Set("uShadowMap", 1);
    lit.Set("uFogOn", environment.fog ? 1 : 0);
    lit.Set("uFogColor", Rgb(environment.fogColor));
    lit.Set("uFogRange", glm::vec2(environment.fogStart, environment.fogEnd));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glActiveTexture(GL_TEXTURE0);

    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against opaque depth but do not write their own,
        // so one does not cut out another drawn after it.
        glDepthMask(GL_FALSE);
    }
    for (std::uint32_t b = pass.firstBatch; b < pass.firstBatch + pass.batchCount; ++b) {
        const MeshBatch& batch = _list.batches[b];
        if (batch.material->transparent != transparent)
            continue;
        if (!DrawBatch(batch))
            continue;
        ++_current.meshBatches;
        _current.meshInstances += static_cast<int>(batch.instanceCount);
    }
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlRenderBackend::SetBlend(ParticleBlend blend) {
    glEnable(GL_BLEND);
    // Additive light adds to the colour and leaves the target's alpha alone: 0.8 at alpha 0.5 over
    // 0.3 gives 0.4 + 0.3 = 0.7, in any drawing order.
    if (blend == ParticleBlend::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderBackend::DrawParticles(const CameraPass& pass) {
    if (pass.particleBatchCount == 0)
        return;
    GlProgram& program = *_programs.particle;
    program.Use();
    program.Set("uView", pass.view);
    program.Set("uViewProjection", pass.projection * pass.view);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    for (std::uint32_t i = pass.firstParticleBatch; i < pass.firstParticleBatch + pass.particleBatchCount;
         ++i) {
        const ParticleBatch& batch = _list.particleBatches[i];
        // The batch's first billboard is reached by shifting the attribute pointers, as in
        // BindInstances; the corners at location 0 keep divisor 0 and repeat for each particle.
        const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(ParticleBillboard);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleBillboard),
                              Offset(base + offsetof(ParticleBillboard, center)));
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleBillboard),
                              Offset(base + offsetof(ParticleBillboard, color)));
        glVertexAttribDivisor(2, 1);
        SetBlend(batch.blend);
        program.Set("uSoftness", batch.softness);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
        ++_current.drawCalls;
        _current.particles += static_cast<int>(batch.count);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderBackend::DrawRibbons(const CameraPass& pass) {
    if (pass.ribbonCount == 0)
        return;
    GlProgram& program = *_programs.ribbon;
    program.Use();
    program.Set("uViewProjection", pass.projection * pass.view);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_ribbonArray);
    for (std::uint32_t i = pass.firstRibbon; i < pass.firstRibbon + pass.ribbonCount; ++i) {
        const RibbonStrip& strip = _list.ribbons[i];
        SetBlend(strip.blend);
        glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(strip.firstVertex),
                     static_cast<GLsizei>(strip.vertexCount));
        ++_current.drawCalls;
        ++_current.ribbons;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderBackend::DrawScene(const Scene& scene) {
    // Refills the one list, so the uploads below have to follow it, and all of them finish before
    // the first pass draws from the buffers.
    _collector.Collect(scene, _screenSize, Time::GameTime(), _list);
    Stream(_instanceBuffer, _instanceCapacity, _list.instances);
    Stream(_particleBuffer, _particleCapacity, _list.billboards);
    Stream(_ribbonBuffer, _ribbonCapacity, _list.ribbonVertices);

    // Meshes are wound counter-clockwise seen from outside; the flip from camera space to GL's eye
    // space mirrors the picture, so on screen their fronts turn clockwise. Faces are not culled
    // (mirrored objects and single-sided floors stay visible); the lit shader uses the winding to
    // light the side the camera sees.
    glFrontFace(GL_CW);
    glDisable(GL_CULL_FACE);
    for (const CameraPass& pass : _list.passes) {
        if (pass.light.present && pass.light.shadows)
            DrawShadowPass(pass);
        // Bound after the shadow pass, which leaves its own framebuffer and viewport set. Target 0
        // is the screen, and an id without a render target falls back to it.
        auto target = _targets.find(pass.target);
        glBindFramebuffer(GL_FRAMEBUFFER,
                          pass.target != 0 && target != _targets.end() ? target->second.framebuffer : 0);
        const PixelRect& v = pass.viewport;
        glViewport(v.x, v.y, v.width, v.height);
        // The viewport does not limit glClear; the scissor does. Without it, a camera covering
        // part of the screen would wipe the pictures of the cameras before it.
        glEnable(GL_SCISSOR_TEST);
        glScissor(v.x, v.y, v.width, v.height);
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawSky(pass);
        glDisable(GL_SCISSOR_TEST);
        // Comes after the sky, which turned depth testing off. Blending is off for the opaque
        // meshes and switched on by the later steps themselves.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        DrawMeshes(pass, false);
        DrawMeshes(pass, true);
        DrawParticles(pass);
        DrawRibbons(pass);
        ++_current.cameras;
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The depth test is left off, and the screen framebuffer bound, for whatever draws next.
    glDisable(GL_DEPTH_TEST);
}

void GlRenderBackend::EndFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _current.quads = static_cast<int>(_quads->QuadCount());
    // The quads go to the screen after all scenes, so they cover the 3-D picture regardless of
    // when they were queued.
    _current.drawCalls += _quads->Flush(_screenSize);
    ++_frame;
    _current.frame = _frame;
    // Published as a whole, so Stats shows the last finished frame and not a half-counted one.
    _stats = _current;
    // The counter was just raised, so the first cleanup falls on frame 60, then 120, using the
    // same counter DrawBatch passes to the mesh cache.
    if (_frame % 60 == 0)
        _meshes.Collect(_frame);
    // GL keeps an error until it is read, so the one logged may come from any GL call since the
    // last check.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        Log::ErrorFormat("OpenGL error 0x{0:04x} during frame {1}", static_cast<unsigned>(error), _frame);
}

// Copies the screen's back buffer at the size given to the last BeginFrame. It has to run before
// the buffers are swapped, as the back buffer is undefined afterwards. On failure the image is
// left empty.
bool GlRenderBackend::ReadPixels(Image& out) {
    out.Resize(_screenSize.x, _screenSize.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _screenSize.x, _screenSize.y, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        out = Image{};
        return false;
    }
    // GL delivers the bottom row first.
    out.FlipRows();
    // The window's alpha is a by-product of blending, so bytes 3, 7, 11 and so on are made opaque
    // to keep the picture from looking see-through.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    return true;
}

}  // namespace Engine
