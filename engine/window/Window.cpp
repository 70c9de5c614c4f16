/*
 * Opens the SDL2 window with its OpenGL context, drains SDL's event queue and presents frames.
 * Create works in a fixed order: hints, the video subsystem, GL attributes, window and context,
 * then the values that only a live context can give. PollEvents records close requests, applies
 * focus and size changes, and hands events on to the InputTranslator, whose scale RefreshSizes
 * keeps in step with the window. The file-wide g_openWindow lets the static PushCloseRequest name
 * the window without an instance.
 */
#include "engine/window/Window.h"

#include "engine/core/ApplicationFocus.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/window/WindowFocus.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>

namespace Engine {
namespace {

// Looks only at the environment and tries no connection. A variable set to an empty string counts
// as unset, hence the check of the first character.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// The game's window while one is open (one a process): the window a close request names.
SDL_Window* g_openWindow = nullptr;

// Needs a current context. glGetString gives null on an error, and a std::string must not be built
// from null, so that case becomes an empty string.
std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

}  // namespace

// Holds SDL's video subsystem for as long as the window lives; reference-counted by SDL, so the
// audio side may keep SDL open independently.
struct Window::SdlVideo {
    // Set only once SDL_InitSubSystem has succeeded; otherwise the destructor would give back a
    // reference that was never taken.
    bool initialised = false;
    ~SdlVideo() {
        if (initialised)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Every failure after the Window object exists just returns: destroying the half-built object
// releases whichever of context, window and video subsystem were already made.
Result<std::unique_ptr<Window>> Window::Create(const WindowSettings& settings) {
    using R = Result<std::unique_ptr<Window>>;
    if (settings.width <= 0 || settings.height <= 0)
        return R::Failure(
            fmt::format("window size {0}x{1} is not positive", settings.width, settings.height));

    // SDL picks its video driver during SDL_InitSubSystem, so this hint has to come before it. A
    // driver named in SDL_VIDEODRIVER is left to stand.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && !HasDisplay())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // A finger is reported as a finger only; mouse and touch are told apart by the translator.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // The mouse keeps reporting while held outside the window, so a drag always ends with an Up.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");

    auto window = std::make_unique<Window>(ConstructionKey());
    window->_video = std::make_unique<SdlVideo>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return R::Failure(fmt::format("SDL video could not start: {0}", SDL_GetError()));
    window->_video->initialised = true;
    window->_videoDriver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";

    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before the loop below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, settings.depthBits);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (settings.highDpi)
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;

    // Multisampled first; a display or driver that refuses it gets a plain window and context.
    const int wantedSamples = settings.samples > 1 ? settings.samples : 0;
    // With 4 samples asked for, the tries are 4 and then 0. With 0 or 1 asked for, the list is {0,
    // 0}, and the break on samples == 0 ends it after one pass.
    for (const int samples : {wantedSamples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        // The window is made anew for each try because its pixel format, samples included, is
        // settled at creation.
        window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
        if (window->_window != nullptr)
            window->_context = SDL_GL_CreateContext(window->_window);
        // A failed last try also leaves here, with _window still set if only the context was
        // refused, so the checks after the loop can tell the two errors apart.
        if (window->_context != nullptr || samples == 0)
            break;
        Log::WarningFormat("No {0}x multisampled OpenGL context ({1}): edges are drawn without smoothing",
                           samples, SDL_GetError());
        if (window->_window != nullptr)
            SDL_DestroyWindow(window->_window);
        window->_window = nullptr;
    }
    if (window->_window == nullptr)
        return R::Failure(fmt::format("the window could not be created: {0}", SDL_GetError()));
    if (window->_context == nullptr)
        return R::Failure(fmt::format("no OpenGL 3.3 core context: {0}", SDL_GetError()));
    // epoxy packs the version as 10 * major + minor, so 3.3 is 33, and a context giving 32 is
    // reported as 3.2. The call needs the context that SDL_GL_CreateContext has just made current.
    if (epoxy_gl_version() < 33)
        return R::Failure(fmt::format("OpenGL 3.3 is needed, the context gives {0}.{1}",
                                      epoxy_gl_version() / 10, epoxy_gl_version() % 10));

    // Never above the size asked for: a small window asked for on purpose stays that small.
    if (settings.minWidth > 0 && settings.minHeight > 0)
        SDL_SetWindowMinimumSize(window->_window, std::min(settings.minWidth, settings.width),
                                 std::min(settings.minHeight, settings.height));
    // An icon that cannot be loaded costs only a warning; the window still opens.
    if (!settings.icon.empty())
        if (auto icon = window->SetIcon(settings.icon); !icon)
            Log::Warning(icon.Error());

    // SDL_GL_SetSwapInterval returns 0 on success, so _vsync tells what was granted, not what was
    // asked for.
    window->_vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync)
        SDL_GL_SetSwapInterval(0);
    // The count is read back from the context, as a driver may give a different number of samples
    // than requested.
    GLint sampleBuffers = 0;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    glGetIntegerv(GL_SAMPLES, &samples);
    window->_samples = sampleBuffers > 0 ? samples : 0;
    if (window->_samples > 1)
        glEnable(GL_MULTISAMPLE);
    window->_glVersion = GlString(GL_VERSION);
    window->_glRenderer = GlString(GL_RENDERER);
    window->RefreshSizes();
    // Registered last, so a Create that fails never leaves this pointer naming a destroyed window.
    g_openWindow = window->_window;
    return R::Success(std::move(window));
}

Window::Window(ConstructionKey) {}

// The context goes before its window. The _video member is destroyed after this body, so SDL's
// video subsystem outlasts both.
Window::~Window() {
    if (_context != nullptr)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window != nullptr) {
        // A half-built window from a failed Create was never registered, and must not clear the
        // entry of another one that is open.
        if (g_openWindow == _window)
            g_openWindow = nullptr;
        SDL_DestroyWindow(_window);
    }
}

// Even a Quit request, which names no window, needs one open. SDL copies the event into its queue,
// so a local variable is enough.
Result<void> Window::PushCloseRequest(CloseRequest request) {
    if (g_openWindow == nullptr)
        return Result<void>::Failure("no window is open to close");
    SDL_Event event{};
    if (request == CloseRequest::Quit) {
        event.type = SDL_QUIT;
        event.quit.timestamp = SDL_GetTicks();
    } else {
        event.type = SDL_WINDOWEVENT;
        event.window.timestamp = SDL_GetTicks();
        event.window.windowID = SDL_GetWindowID(g_openWindow);
        event.window.event = SDL_WINDOWEVENT_CLOSE;
    }
    // 1: queued; 0: filtered out by an event filter; negative: an error.
    const int pushed = SDL_PushEvent(&event);
    if (pushed < 0)
        return Result<void>::Failure(fmt::format("the close request was not queued: {0}", SDL_GetError()));
    if (pushed == 0)
        return Result<void>::Failure("the close request was filtered out");
    return Result<void>::Success();
}

void Window::RefreshSizes() {
    SDL_GetWindowSize(_window, &_size.x, &_size.y);
    SDL_GL_GetDrawableSize(_window, &_drawableSize.x, &_drawableSize.y);
    _input.SetSizes(_size, _drawableSize);
}

// Taken from the widths alone: 1080 pixels across 540 points gives 2. A width of 0 gives 1 instead
// of a division by zero.
float Window::PixelDensity() const {
    return _size.x > 0 ? static_cast<float>(_drawableSize.x) / static_cast<float>(_size.x) : 1.0f;
}

glm::ivec2 Window::MinimumSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowMinimumSize(_window, &size.x, &size.y);
    return size;
}

// The surface borrows the decoded pixels without copying them, so they are freed only after the
// surface is gone.
Result<void> Window::SetIcon(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Rows must run top to bottom here, whatever flip setting earlier loads used. The setting
    // stays in force for this thread afterwards.
    stbi_set_flip_vertically_on_load_thread(0);
    // The final 4 forces RGBA whatever the file holds, which is what makes the row pitch below
    // width * 4 bytes: 256 for a 64-pixel-wide icon.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr)
        return Result<void>::Failure(
            fmt::format("No window icon from {0}: {1}", file.generic_string(),
                        stbi_failure_reason() != nullptr ? stbi_failure_reason() : "unknown error"));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    // Kept until the end instead of returned at once, so that the pixels are freed on both paths.
    std::string failure;
    if (surface != nullptr) {
        SDL_SetWindowIcon(_window, surface);  // SDL keeps its own copy
        SDL_FreeSurface(surface);
    } else {
        failure = fmt::format("No window icon from {0}: {1}", file.generic_string(), SDL_GetError());
    }
    stbi_image_free(pixels);
    return failure.empty() ? Result<void>::Success() : Result<void>::Failure(failure);
}

void Window::PollEvents(IInputListener* listener) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            Log::Info("Quit requested by the desktop");
            _quitRequested = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            // The result is not needed: a focus event still goes on to the translator below, which
            // has pointers of its own to end.
            ApplyWindowFocusEvent(event, ApplicationFocus::Instance());
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    Log::Info("Quit requested by the window");
                    _quitRequested = true;
                    break;
                // One resize can raise both events; the second merely reads the same sizes again.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    RefreshSizes();
                    break;
                default:
                    break;
            }
        }
        // Runs after RefreshSizes, so a size event is applied before later input is converted. The
        // time is that of polling, not the event's own timestamp.
        if (listener != nullptr)
            _input.Translate(event, *listener, Time::RealtimeSinceStartup());
    }
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace Engine
