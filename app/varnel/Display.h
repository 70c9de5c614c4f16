#pragma once

#include "app/varnel/AppOptions.h"
#include "engine/core/Result.h"
#include "engine/render/backend/IRenderBackend.h"
#include "engine/ui/UiRenderer.h"
#include "framework/Common/UI/ScreenAdaptation/DeviceProfile.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class FrameLoop;
class IInputListener;
class Scene;
class Window;
}  // namespace Engine

namespace Varnel {

// Something drawn over the game in a window (the debug console): it reads the window's events
// before the game does and draws after the game's frame, before it is shown.
class IDisplayOverlay {
public:
    virtual ~IDisplayOverlay() = default;
    virtual void BeforeInput() = 0;
    virtual void Draw(glm::ivec2 drawableSize) = 0;
};

// What the player sees: the window with its GL renderer, or (headless) the null backend with the
// screen size the options give. Hooked into the frame loop, it reads input at the start of each
// frame, renders the scene after LateUpdate and swaps; closing the window quits; with
// --screenshot it writes the last counted frame as a PNG.
class Display {
public:
    // Headless: always succeeds unless --device names a profile that cannot be read. Windowed: without a
    // window or GL, a run that asked for a screenshot fails; any other run falls back to headless with an
    // error line.
    static Engine::Result<std::unique_ptr<Display>> Open(const AppOptions& options);
    Display() = default;  // an unopened display: use Open
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Pointer and back-key events go here (the UI's routing); none: they are dropped.
    void SetInputListener(Engine::IInputListener* listener) { _listener = listener; }
    // Window only; none: nothing over the game.
    void SetOverlay(IDisplayOverlay* overlay) { _overlay = overlay; }
    // What the window's close button does; none: the loop quits.
    void SetCloseAction(std::function<void()> close) { _close = std::move(close); }
    void Attach(Engine::FrameLoop& loop, Engine::Scene& scene);
    void Detach(Engine::FrameLoop& loop);

    Engine::IRenderBackend& Backend() { return *_backend; }
    bool Windowed() const { return _window != nullptr; }
    // Draws one frame in `interval` (1: every frame), and always a frame a screenshot waits for.
    void SetDrawInterval(int interval) { _drawInterval = interval > 1 ? interval : 1; }
    // Writes the next frame drawn as a PNG (window only); the outcome is logged.
    void RequestScreenshot(std::string path) { _pendingScreenshot = std::move(path); }
    bool ScreenshotPending() const { return _pendingScreenshot.has_value(); }
    // 0, or 1 when a screenshot was asked for and could not be written.
    int ExitCode() const { return _exitCode; }

private:
    void RenderFrame(Engine::Scene& scene);
    void FollowDeviceSafeArea();

    AppOptions _options;
    std::optional<Common::UI::DeviceProfile> _device;  // --device: the screen size and safe area it sets
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::IRenderBackend> _backend;
    Engine::UI::UiRenderer _ui;
    Engine::IInputListener* _listener = nullptr;
    IDisplayOverlay* _overlay = nullptr;
    Engine::FrameLoop* _loop = nullptr;
    int _inputHook = 0;
    int _renderHook = 0;
    std::int64_t _framesDrawn = 0;
    std::int64_t _framesSeen = 0;
    int _drawInterval = 1;
    int _exitCode = 0;
    std::optional<std::string> _pendingScreenshot;
    std::function<void()> _close;
};

}  // namespace Varnel
