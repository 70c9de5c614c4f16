/*
 * Runs a Dear ImGui panel inside a window and GL context that belong to someone else. In a frame,
 * BeforeInput lets ImGui look at the queued events, and Draw then builds the panel, renders it and
 * restores the GL state. BuildWindow shows the console's readouts, turns button presses into
 * console commands and records the panel's rectangle. The capture queries use that rectangle and
 * ImGui's own flags to tell whether input belongs to the panel, so their answers rest on the last
 * drawn frame.
 */
#include "app/varnel/DebugOverlay.h"

#include "app/varnel/DebugConsole.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>

namespace Varnel {
namespace {

constexpr float PanelMargin = 8.0f;   // points from the window's corner
constexpr float PanelWidth = 230.0f;  // points
constexpr int MaxEventsSeen = 256;    // events read ahead of the game per frame

// The GL state the game's renderer may rely on from one frame to the next, taken before the
// panel is drawn and put back after it, whatever ImGui's backend itself restores.
class GlStateSnapshot {
public:
    // A value added here needs its counterpart in the destructor, and the reverse, or the panel's
    // state leaks into the next game frame.
    GlStateSnapshot() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &_program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &_vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &_arrayBuffer);
        // Read before the switch to unit 0, which would otherwise overwrite the answer. The
        // texture and sampler bindings below are per unit, and unit 0 is the one ImGui's backend
        // draws with.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &_activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &_texture);
        glGetIntegerv(GL_SAMPLER_BINDING, &_sampler);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_drawFramebuffer);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &_readFramebuffer);
        glGetIntegerv(GL_VIEWPORT, _viewport.data());
        glGetIntegerv(GL_SCISSOR_BOX, _scissor.data());
        glGetIntegerv(GL_POLYGON_MODE, _polygonMode.data());
        glGetIntegerv(GL_BLEND_SRC_RGB, &_blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &_blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &_blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &_blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &_blendEquationRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &_blendEquationAlpha);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &_unpackAlignment);
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &_unpackRowLength);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &_depthMask);
        glGetBooleanv(GL_COLOR_WRITEMASK, _colorMask.data());
        for (std::size_t i = 0; i < Capabilities.size(); ++i)
            _enabled[i] = glIsEnabled(Capabilities[i]);
    }

    ~GlStateSnapshot() {
        glUseProgram(static_cast<GLuint>(_program));
        glBindVertexArray(static_cast<GLuint>(_vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(_arrayBuffer));
        // Unit 0 must be active while its texture is put back; the caller's active unit follows
        // last.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(_texture));
        glBindSampler(0, static_cast<GLuint>(_sampler));
        glActiveTexture(static_cast<GLenum>(_activeTexture));
        // Draw and read targets are restored separately because they may be different
        // framebuffers.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(_drawFramebuffer));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(_readFramebuffer));
        glViewport(_viewport[0], _viewport[1], _viewport[2], _viewport[3]);
        glScissor(_scissor[0], _scissor[1], _scissor[2], _scissor[3]);
        // A core profile accepts no other face value than GL_FRONT_AND_BACK, so the first saved
        // mode serves for both.
        glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(_polygonMode[0]));
        glBlendEquationSeparate(static_cast<GLenum>(_blendEquationRgb),
                                static_cast<GLenum>(_blendEquationAlpha));
        glBlendFuncSeparate(static_cast<GLenum>(_blendSrcRgb), static_cast<GLenum>(_blendDstRgb),
                            static_cast<GLenum>(_blendSrcAlpha), static_cast<GLenum>(_blendDstAlpha));
        glPixelStorei(GL_UNPACK_ALIGNMENT, _unpackAlignment);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, _unpackRowLength);
        glDepthMask(_depthMask);
        glColorMask(_colorMask[0], _colorMask[1], _colorMask[2], _colorMask[3]);
        for (std::size_t i = 0; i < Capabilities.size(); ++i) {
            if (_enabled[i])
                glEnable(Capabilities[i]);
            else
                glDisable(Capabilities[i]);
        }
    }

    GlStateSnapshot(const GlStateSnapshot&) = delete;
    GlStateSnapshot& operator=(const GlStateSnapshot&) = delete;

private:
    // The position in this list is also the index into `_enabled`; the array sizes itself from the
    // list, so a new capability needs just an entry here.
    static constexpr std::array<GLenum, 6> Capabilities{
        GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_PRIMITIVE_RESTART};

    GLint _program = 0;
    GLint _vertexArray = 0;
    GLint _arrayBuffer = 0;
    GLint _activeTexture = GL_TEXTURE0;
    GLint _texture = 0;
    GLint _sampler = 0;
    GLint _drawFramebuffer = 0;
    GLint _readFramebuffer = 0;
    std::array<GLint, 4> _viewport{};
    std::array<GLint, 4> _scissor{};
    // Two elements, because the query may write a front and a back mode.
    std::array<GLint, 2> _polygonMode{GL_FILL, GL_FILL};
    GLint _blendSrcRgb = GL_ONE;
    GLint _blendDstRgb = GL_ZERO;
    GLint _blendSrcAlpha = GL_ONE;
    GLint _blendDstAlpha = GL_ZERO;
    GLint _blendEquationRgb = GL_FUNC_ADD;
    GLint _blendEquationAlpha = GL_FUNC_ADD;
    GLint _unpackAlignment = 4;
    GLint _unpackRowLength = 0;
    GLboolean _depthMask = GL_TRUE;
    std::array<GLboolean, 4> _colorMask{GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    std::array<GLboolean, Capabilities.size()> _enabled{};
};

}  // namespace

Engine::Result<std::unique_ptr<DebugOverlay>> DebugOverlay::Create(DebugConsole& console) {
    using R = Engine::Result<std::unique_ptr<DebugOverlay>>;
    // Takes whatever window and context are current on this thread, so the display must have been
    // opened first.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (window == nullptr || context == nullptr)
        return R::Failure("no current GL window");

    // Built before the backends start, so that an early failure return runs the destructor, which
    // shuts down just the parts whose flags are set.
    auto overlay = std::make_unique<DebugOverlay>(console);
    IMGUI_CHECKVERSION();
    overlay->_context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the panel is kept between runs: no imgui.ini or log in the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 4.0f;

    overlay->_sdlStarted = ImGui_ImplSDL2_InitForOpenGL(window, context);
    if (!overlay->_sdlStarted)
        return R::Failure("ImGui's SDL backend did not start");
    overlay->_glStarted = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!overlay->_glStarted)
        return R::Failure("ImGui's OpenGL backend did not start");
    return R::Success(std::move(overlay));
}

DebugOverlay::~DebugOverlay() {
    if (_context == nullptr)
        return;
    // Backend shutdown and GetIO work on the current context, so it is selected first; the context
    // itself must go last, since the backends keep their data in it.
    ImGui::SetCurrentContext(_context);
    if (_glStarted)
        ImGui_ImplOpenGL3_Shutdown();
    if (_sdlStarted)
        ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(_context);
}

void DebugOverlay::BeforeInput() {
    // The game takes the events off the queue after this; ImGui only looks at them.
    SDL_PumpEvents();
    std::array<SDL_Event, MaxEventsSeen> events{};
    // Peeking leaves the events queued for the game. Peeking does not gather new events itself,
    // hence the pump above. Events beyond MaxEventsSeen in one frame are not shown to ImGui.
    const int count =
        SDL_PeepEvents(events.data(), MaxEventsSeen, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < count; ++i) {
        const SDL_Event& event = events[static_cast<std::size_t>(i)];
        ImGui_ImplSDL2_ProcessEvent(&event);
        // Key repeats are ignored, so holding F1 toggles the panel once instead of flickering.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0)
            _collapsed = !_collapsed;
    }
}

void DebugOverlay::Draw(glm::ivec2 drawableSize) {
    // CapturesPointer needs the height to flip positions that arrive between draws.
    _drawableSize = drawableSize;
    // Its destructor restores the state when Draw returns, after the panel has been rendered.
    GlStateSnapshot saved;
    // Both backends prepare their frame before ImGui::NewFrame, which reads the display size and
    // time that the SDL one supplies.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    BuildWindow();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::BuildWindow() {
    // The panel's own collapsed state wins every frame: a click anywhere on the title (the arrow
    // included) toggles it once, and ImGui's double-click on the title does nothing more.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
    ImGui::SetNextWindowPos(ImVec2(PanelMargin, PanelMargin), ImGuiCond_Always);
    // Equal minimum and maximum pin the width, while the open height lets auto-resize fit the
    // contents.
    ImGui::SetNextWindowSizeConstraints(ImVec2(PanelWidth, 0.0f), ImVec2(PanelWidth, FLT_MAX));
    ImGui::SetNextWindowCollapsed(_collapsed, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // ImGui takes the window's identity from the part after ###, so the visible title can change
    // without making a new window. Begin returns false while collapsed, yet End must still be
    // called.
    const bool open = ImGui::Begin("Debug (F1)###VarnelDebug", nullptr, flags);
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    // Recorded in the collapsed state too, so that a closed panel claims presses on its title and
    // not on the area it would cover when open.
    _panelMin = {position.x, position.y};
    _panelMax = {position.x + size.x, position.y + size.y};
    const ImVec2 titleMax(position.x + size.x, position.y + ImGui::GetFrameHeight());
    // The last argument turns clipping off: the title bar lies outside the clip rectangle of the
    // window's contents, and a clipped test would miss it.
    const bool titleClicked =
        ImGui::IsMouseClicked(ImGuiMouseButton_Left) && ImGui::IsMouseHoveringRect(position, titleMax, false);
    if (open) {
        const DebugReadouts& now = _console.Readouts();
        if (now.levelIndex < 0) {
            ImGui::TextUnformatted("Level: not started");
        } else {
            ImGui::Text("Level %d (%s)", now.levelIndex, now.latticeType.c_str());
            // Platforms count from 0: with 5 platforms, index 2 shows as "Platform 3 of 5", and
            // index 5 shows as the bonus after 5.
            if (now.currentPlatform < now.nbPlatform)
                ImGui::Text("Platform %d of %d", now.currentPlatform + 1, now.nbPlatform);
            else
                ImGui::Text("Platform: bonus (after %d)", now.nbPlatform);
        }
        ImGui::Text("Balls left %d", now.ballsLeft);
        ImGui::Text("Score %d (best %d)", now.score, now.best);
        if (!now.theme.empty())
            ImGui::Text("Theme %s", now.theme.c_str());
        ImGui::Text("FPS %.0f", static_cast<double>(ImGui::GetIO().Framerate));
        ImGui::Separator();

        ImGui::PushItemWidth(100.0f);
        // Clamped while editing, so the field shows the level that will be sent: -4 turns into 0.
        if (ImGui::InputInt("Target level", &_targetLevel))
            _targetLevel = std::max(_targetLevel, 0);
        if (ImGui::Button("Change level"))
            _console.ChangeLevel(_targetLevel);
        const int themes = _console.ThemeCount();
        // Besides hiding a useless field, this keeps the clamp's upper bound from falling below
        // its lower one.
        if (themes > 0) {
            if (ImGui::InputInt("Target theme", &_targetTheme))
                _targetTheme = std::clamp(_targetTheme, 0, themes - 1);
            if (ImGui::Button("Select theme"))
                _console.SelectTheme(_targetTheme);
        }
        ImGui::PopItemWidth();
    }
    ImGui::End();
    // Toggled after the window is finished, so the new state takes effect through
    // SetNextWindowCollapsed in the next frame.
    if (titleClicked)
        _collapsed = !_collapsed;
}

bool DebugOverlay::CapturesPointer(glm::vec2 position) const {
    if (_context == nullptr)
        return false;
    const ImGuiIO& io = ImGui::GetIO();
    if (io.WantCaptureMouse)
        return true;
    // ImGui's answer is from the last frame: a press on the panel is the console's even when the
    // pointer jumped there (a touch, or a first click) since.
    const glm::vec2 scale(std::max(io.DisplayFramebufferScale.x, 1e-3f),
                          std::max(io.DisplayFramebufferScale.y, 1e-3f));
    // Converts bottom-left pixels to top-left points. With a drawable height of 1200 and a scale
    // of 2, (100, 1150) becomes (50, 25). The small floor on the scale prevents a division by
    // zero.
    const glm::vec2 point(position.x / scale.x, (static_cast<float>(_drawableSize.y) - position.y) / scale.y);
    // Before the first draw both corners are zero, so no point lies inside.
    return point.x >= _panelMin.x && point.x < _panelMax.x && point.y >= _panelMin.y && point.y < _panelMax.y;
}

bool DebugOverlay::CapturesKeyboard() const {
    return _context != nullptr && ImGui::GetIO().WantCaptureKeyboard;
}

}  // namespace Varnel
