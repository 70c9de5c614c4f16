#pragma once

#include "app/varnel/Display.h"
#include "engine/core/Result.h"

#include <glm/vec2.hpp>

#include <memory>

struct ImGuiContext;

namespace Varnel {

class DebugConsole;

// The debug console's Dear ImGui window in the game's window: a small panel in the top-left
// corner, collapsed to its title at first; F1 or a click on the title opens and closes it. It
// reads the window's events before the game, and draws after the game's frame with the GL state
// the game left put back afterwards.
class DebugOverlay : public IDisplayOverlay {
public:
    // Needs the window's GL context current; fails (with the reason) when ImGui's SDL or OpenGL
    // backend does not start.
    static Engine::Result<std::unique_ptr<DebugOverlay>> Create(DebugConsole& console);
    explicit DebugOverlay(DebugConsole& console) : _console(console) {}  // unstarted: use Create
    ~DebugOverlay() override;
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    void BeforeInput() override;
    void Draw(glm::ivec2 drawableSize) override;

    // Whether a press there (pixels, bottom-left origin) is the console's.
    bool CapturesPointer(glm::vec2 position) const;
    // Whether the console is editing a field (the back key is then its own).
    bool CapturesKeyboard() const;
    bool Collapsed() const { return _collapsed; }

private:
    void BuildWindow();

    DebugConsole& _console;
    ImGuiContext* _context = nullptr;
    bool _sdlStarted = false;
    bool _glStarted = false;
    bool _collapsed = true;
    int _targetLevel = 0;
    int _targetTheme = 0;
    glm::ivec2 _drawableSize{0};
    // The panel as last drawn, in ImGui's coordinates (window points, top-left origin).
    glm::vec2 _panelMin{0.0f};
    glm::vec2 _panelMax{0.0f};
};

}  // namespace Varnel
