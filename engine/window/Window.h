#pragma once

#include "engine/core/Result.h"
#include "engine/window/IInputListener.h"
#include "engine/window/InputTranslator.h"
#include "engine/window/WindowSettings.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

// The game's SDL2 window with its OpenGL 3.3 core context, current on the main thread for the
// window's whole life. With no display at all (no X server, no Wayland) and no SDL_VIDEODRIVER
// chosen, it opens on SDL's offscreen driver, which still gives Mesa's GL context through EGL, so
// screenshots work on a bare machine.
class Window {
public:
    // Fails (with the reason) when SDL's video, the window or a GL 3.3 core context cannot be had.
    static Result<std::unique_ptr<Window>> Create(const WindowSettings& settings = {});

    // Only Create makes one; the key keeps the constructor usable by std::make_unique.
    class ConstructionKey {
        friend class Window;
        ConstructionKey() = default;
    };
    explicit Window(ConstructionKey);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads every pending event. Pointer and back-key input goes to the listener (none: input is
    // dropped); closing the window sets QuitRequested; a resize updates the sizes.
    void PollEvents(IInputListener* listener);
    bool QuitRequested() const { return _quitRequested; }
    void ClearQuitRequest() { _quitRequested = false; }

    // The two ways a desktop asks the game to close: the application's quit (SDL_QUIT: the dock's
    // or the session's) and the close button of the game's window (SDL_WINDOWEVENT_CLOSE).
    enum class CloseRequest { Quit, Window };
    // Puts that request into SDL's event queue, as the desktop would, so that the next PollEvents
    // takes the route a player's close takes. Fails with the reason when no window is open or SDL
    // refuses the event.
    static Result<void> PushCloseRequest(CloseRequest request);

    // Shows the frame drawn into the default framebuffer.
    void SwapBuffers();

    // The window's size in screen coordinates (what the user resizes).
    glm::ivec2 Size() const { return _size; }
    // The default framebuffer's size in pixels: what the renderer draws and pointer events measure.
    glm::ivec2 DrawableSize() const { return _drawableSize; }
    // Drawable pixels per screen coordinate (1 unless high-DPI).
    float PixelDensity() const;

    // The smallest size a resize may give the window, in screen coordinates.
    glm::ivec2 MinimumSize() const;
    // Shows a picture (PNG and what stb_image reads) as the window's icon; a file that does not
    // load is refused with the reason and the icon stays as it was.
    Result<void> SetIcon(const std::filesystem::path& file);

    bool VsyncEnabled() const { return _vsync; }
    // Samples per pixel of the default framebuffer the context gave (0: not multisampled).
    int Samples() const { return _samples; }
    const std::string& VideoDriver() const { return _videoDriver; }
    // GL_VERSION and GL_RENDERER of the context, for the start-up log line.
    const std::string& GlVersion() const { return _glVersion; }
    const std::string& GlRenderer() const { return _glRenderer; }

private:
    struct SdlVideo;

    void RefreshSizes();

    std::unique_ptr<SdlVideo> _video;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
    InputTranslator _input;
    glm::ivec2 _size{0};
    glm::ivec2 _drawableSize{0};
    bool _vsync = false;
    int _samples = 0;
    bool _quitRequested = false;
    std::string _videoDriver;
    std::string _glVersion;
    std::string _glRenderer;
};

}  // namespace Engine
