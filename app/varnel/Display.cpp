/*
 * Opens the window and renderer, or a null backend in their place, then runs input and drawing
 * from two frame-loop hooks. The input hook feeds events to the listener and refreshes the screen
 * size and safe area; the render hook draws the scene, the UI canvases and the overlay, in that
 * order, and takes screenshots before swapping. Open must come before Attach, because drawing uses
 * the backend unconditionally. The loop and scene given to Attach are held by reference and must
 * live until Detach.
 */
#include "app/varnel/Display.h"

#include "app/common/ContentLocation.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/render/backend/NullRenderBackend.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/window/Window.h"

namespace Varnel {

namespace {

// The desktop icon at 64 pixels: beside the content in a source tree, in the icon theme once installed.
std::filesystem::path WindowIcon(const AppOptions& options) {
    // The icon is optional: a missing content directory or missing files give an empty path, and
    // the window is still created.
    auto content = FindContentDirectory(ProcessContentSearch(options.contentDir));
    if (!content)
        return {};
    for (const auto& candidate :
         {content.Value() / ".." / "packaging" / "icons" / "varnel-64.png",
          content.Value() / ".." / "icons" / "hicolor" / "64x64" / "apps" / "varnel.png"}) {
        // The error_code overload makes an unreadable path count as absent instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

}  // namespace

Engine::Result<std::unique_ptr<Display>> Display::Open(const AppOptions& options) {
    using R = Engine::Result<std::unique_ptr<Display>>;
    auto display = std::make_unique<Display>();
    display->_options = options;
    // The profile's size replaces the requested one in the display's own copy of the options. Both
    // the window and the headless screen below read that copy, so the profile wins in either mode.
    if (options.device) {
        auto content = FindContentDirectory(ProcessContentSearch(options.contentDir));
        if (!content)
            return R::Failure(content.Error());
        auto profile = Common::UI::DeviceProfileLoader::Load(content.Value(), *options.device);
        if (!profile)
            return R::Failure(profile.Error());
        display->_device = profile.Value();
        display->_options.screenWidth = profile.Value().screen.x;
        display->_options.screenHeight = profile.Value().screen.y;
    }
    const AppOptions& shown = display->_options;
    if (!options.headless) {
        Engine::WindowSettings settings;
        settings.width = shown.screenWidth;
        settings.height = shown.screenHeight;
        settings.icon = WindowIcon(options);
        auto window = Engine::Window::Create(settings);
        std::string failure;
        if (window) {
            // Window and backend are moved into the display only when both exist. If the backend
            // fails, the local window is destroyed at the end of this block and _window stays
            // null, which the check below treats as a failure.
            auto backend = Engine::GlRenderBackend::Create();
            if (backend) {
                display->_window = std::move(window).Value();
                display->_backend = std::move(backend).Value();
                Engine::Log::InfoFormat("window {0}x{1} px on {2}: {3}, {4}",
                                        display->_window->DrawableSize().x,
                                        display->_window->DrawableSize().y, display->_window->VideoDriver(),
                                        display->_window->GlRenderer(), display->_window->GlVersion());
            } else {
                failure = backend.Error();
            }
        } else {
            failure = window.Error();
        }
        if (!display->_window) {
            if (options.screenshot)
                return R::Failure(fmt::format("no screenshot without a window: {0}", failure));
            Engine::Log::ErrorFormat("no window ({0}): running headless", failure);
        }
    }
    // Covers both a requested headless run and the fallback after a failed window. No window will
    // report a size here, so the screen takes it from the options.
    if (!display->_backend) {
        display->_backend = std::make_unique<Engine::NullRenderBackend>();
        Engine::Screen::SetResolution(shown.screenWidth, shown.screenHeight);
    }
    display->FollowDeviceSafeArea();
    return R::Success(std::move(display));
}

// A profile's notch and corners, scaled to the screen the window really got.
void Display::FollowDeviceSafeArea() {
    if (!_device)
        return;
    // The safe area is computed from Screen's size, so the real drawable size has to be set first;
    // a window may not get the size that was asked for.
    if (_window)
        Engine::Screen::SetResolution(_window->DrawableSize().x, _window->DrawableSize().y);
    Engine::Screen::SetSafeArea(_device->SafeAreaFor(
        {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())}));
}

Display::~Display() {
    // The hooks capture this, so they must leave the loop before the object goes.
    if (_loop != nullptr)
        Detach(*_loop);
    // Done in the destructor body, while the window and backend members still exist; they are
    // destroyed after it.
    _ui.ReleaseTextures();
}

void Display::Attach(Engine::FrameLoop& loop, Engine::Scene& scene) {
    _loop = &loop;
    _inputHook = loop.AddHook(Engine::FramePhase::Input, [this, &loop] {
        if (!_window)
            return;
        if (_overlay != nullptr)
            _overlay->BeforeInput();
        _window->PollEvents(_listener);
        if (_window->QuitRequested()) {
            _window->ClearQuitRequest();  // one close, one action
            if (_close)
                _close();
            else
                loop.RequestQuit();
        }
        // Read after polling, so a resize among those events already applies to the rest of this
        // frame.
        Engine::Screen::SetResolution(_window->DrawableSize().x, _window->DrawableSize().y);
        FollowDeviceSafeArea();
    });
    _renderHook = loop.AddHook(Engine::FramePhase::Render, [this, &scene] { RenderFrame(scene); });
}

void Display::Detach(Engine::FrameLoop& loop) {
    loop.RemoveHook(_inputHook);
    loop.RemoveHook(_renderHook);
    _loop = nullptr;
}

void Display::RenderFrame(Engine::Scene& scene) {
    // The counter advances on skipped frames too: with an interval of 3, frames 0, 3 and 6 are
    // drawn. A skipped frame is not swapped and does not count in _framesDrawn.
    if (_framesSeen++ % _drawInterval != 0 && !_pendingScreenshot)
        return;
    const glm::ivec2 size =
        _window ? _window->DrawableSize() : glm::ivec2(Engine::Screen::Width(), Engine::Screen::Height());
    _backend->BeginFrame(size);
    _backend->DrawScene(scene);
    // The screens' canvases, over the 3-D scene.
    _ui.Draw(_backend->Quads());
    _backend->EndFrame();
    if (_window && _overlay != nullptr)
        _overlay->Draw(size);
    // Incremented before the comparison, so a frame count of 10 captures the tenth frame drawn.
    ++_framesDrawn;
    if (_options.screenshot && _options.frames && _framesDrawn == *_options.frames)
        _pendingScreenshot = *_options.screenshot;
    if (_pendingScreenshot) {
        // The request is cleared before the attempt, so a failure is reported once and not retried
        // on later frames.
        const std::string path = *_pendingScreenshot;
        _pendingScreenshot.reset();
        Engine::Image image;
        // Pixels are read before SwapBuffers, because OpenGL leaves the back buffer's content
        // undefined after a swap.
        if (!_backend->ReadPixels(image)) {
            Engine::Log::ErrorFormat("screenshot {0}: the frame could not be read back", path);
            _exitCode = 1;
        } else if (auto written = Engine::WritePng(image, path); !written) {
            Engine::Log::Error(written.Error());
            _exitCode = 1;
        } else {
            Engine::Log::InfoFormat("screenshot {0} ({1}x{2} px, {3} draw calls)", path, image.width,
                                    image.height, _backend->Stats().drawCalls);
        }
    }
    if (_window)
        _window->SwapBuffers();
}

}  // namespace Varnel
