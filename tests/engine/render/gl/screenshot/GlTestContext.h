/*
 * Gives the GL tests a shared hidden window and backend, a fixture that builds small scenes, and
 * helpers that measure the pixels read back. GlContext makes the window and backend once; each
 * test's SetUp borrows the backend and resets the engine's global state. A test then adds a
 * camera, light and shapes, calls Render for an image, finds a world point on it with ScreenOf and
 * averages the pixels there with MeanColor.
 */
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/backend/Image.h"
#include "engine/render/backend/Light.h"
#include "engine/render/backend/Material.h"
#include "engine/render/backend/PrimitiveMeshes.h"
#include "engine/render/backend/RenderSettings.h"
#include "engine/render/backend/SampleScene.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace Testing {

// One hidden 540 × 960 window and GL backend for the whole test program: making GL contexts is
// the slow part of these tests.
struct GlContext {
    // Declared before the backend on purpose: members are destroyed in reverse order, so the
    // backend goes while the window it draws into still exists.
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderBackend> backend;
    // Filled when either creation fails, in which case the backend is null; callers test the
    // backend and report this text.
    std::string error;

    static GlContext& Get() {
        // The lambda runs once, on the first call. A failure is kept as well, so later tests
        // report the same error at once instead of trying to open a window again.
        static GlContext context = [] {
            GlContext c;
            Engine::WindowSettings settings;
            settings.visible = false;
            // Without vsync, the many frames the tests draw do not have to wait for a display's
            // refresh.
            settings.vsync = false;
            settings.title = "Varnel tests";
            auto madeWindow = Engine::Window::Create(settings);
            if (!madeWindow) {
                c.error = madeWindow.Error();
                return c;
            }
            c.window = std::move(madeWindow).Value();
            auto madeBackend = Engine::GlRenderBackend::Create();
            if (!madeBackend) {
                c.error = madeBackend.Error();
                return c;
            }
            c.backend = std::move(madeBackend).Value();
            return c;
        }();
        return context;
    }
};

// Colour arithmetic on read-back pixels.
struct Rgb {
    float r = 0, g = 0, b = 0;
    // The weights sum to 1, so white gives 1 and black 0. Green counts most: pure green gives
    // 0.587, pure blue 0.114.
    float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

inline Rgb MeanColor(const Engine::Image& image, glm::vec2 screenPoint, int radius) {
    // Screen points are bottom-left based; the image's rows run from the top.
    const int cx = static_cast<int>(screenPoint.x);
    // In a 960-row image a screen y of 5 becomes row 954, close to the bottom.
    const int cy = image.height - 1 - static_cast<int>(screenPoint.y);
    Rgb sum;
    int n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            // Parts of the square outside the image are skipped and not counted, so a sample near
            // an edge is the mean of the pixels that exist, not darkened by missing ones.
            if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                continue;
            const auto p = image.At(x, y);
            sum.r += p.r / 255.0f, sum.g += p.g / 255.0f, sum.b += p.b / 255.0f;
            ++n;
        }
    }
    // If the whole square lies outside the image, n stays 0 and the result is black. A test that
    // expects darkness would then pass, so sample points must be on the screen.
    if (n > 0)
        sum.r /= n, sum.g /= n, sum.b /= n;
    return sum;
}

// Saves a test's picture under VARNEL_SCREENSHOT_DIR (the build's screenshots folder) for people
// to look at; tests assert on the pixels, not on the file.
inline void SaveScreenshot(const Engine::Image& image, const std::string& name) {
    const char* dir = std::getenv("VARNEL_SCREENSHOT_DIR");
    const std::filesystem::path folder = dir != nullptr ? dir : "screenshots";
    // A failure to make the folder is not reported here; it shows up when the picture cannot be
    // written into it.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    auto written = Engine::WritePng(image, (folder / (name + ".png")).string());
    EXPECT_TRUE(written.Ok()) << written.Error();
}

// A scene, a camera looking down at a floor, a light, and frame stepping through the GL backend.
class GlSceneTest : public ::testing::Test {
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    // Time, resolution, render settings and the material library are shared by the whole process,
    // so they are reset before each test, or one test's materials and fog would leak into the
    // next. A fatal failure here makes GoogleTest skip the test's body, so tests may use the
    // backend without a null check.
    void SetUp() override {
        GlContext& context = GlContext::Get();
        if (!context.backend)
            GTEST_FAIL() << "no GL context: " << context.error;
        backend = context.backend.get();
        Engine::Time::Reset();
        Engine::Screen::SetResolution(Width, Height);
        Engine::RenderSettings::Reset();
        Engine::MaterialLibrary::Shared().Clear();
        Engine::Material floor;
        floor.name = "Floor";
        floor.color = {0.8f, 0.8f, 0.8f, 1.0f};
        floor.glossiness = 0.0f;
        Engine::MaterialLibrary::Shared().Set(floor);
    }

    void TearDown() override { Engine::Screen::Reset(); }

    Engine::Camera& AddCamera(glm::vec3 position, glm::vec3 target,
                              Engine::Color background = {0.1f, 0.1f, 0.15f, 1.0f}) {
        Engine::GameObject& object = scene.CreateGameObject("Camera");
        object.Transform().SetPosition(position);
        // The rotation comes from the difference of the two points, so the target must not equal
        // the position.
        object.Transform().SetRotation(Engine::LookRotation(target - position));
        Engine::CameraSettings settings;
        settings.backgroundColor = background;
        return object.AddComponent<Engine::Camera>(settings);
    }

    Engine::Light& AddLight(glm::vec3 direction) {
        Engine::GameObject& object = scene.CreateGameObject("Light");
        object.Transform().SetRotation(Engine::LookRotation(direction));
        Engine::LightSettings settings;
        settings.shadowStrength = 0.8f;
        return object.AddComponent<Engine::Light>(settings);
    }

    Engine::GameObject& AddShape(Engine::PrimitiveType type, const std::string& material, glm::vec3 position,
                                 glm::vec3 scale = glm::vec3(1.0f)) {
        // The object is named after its material, so several shapes can share one name; keep the
        // returned reference to tell them apart.
        Engine::GameObject& object = scene.CreateGameObject(material);
        object.Transform().SetPosition(position);
        object.Transform().SetLocalScale(scale);
        object.AddComponent<Engine::MeshFilter>(Engine::PrimitiveMeshes::Shared(type));
        object.AddComponent<Engine::MeshRenderer>(material);
        return object;
    }

    // Runs the scene's frames (lifecycle included) and draws the last one.
    Engine::Image Render(int frames = 1, float frameTime = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            Engine::Time::BeginFrame(frameTime, Engine::Time::RealtimeSinceStartup() + frameTime);
            scene.Update();
            scene.LateUpdate();
            scene.FlushDestroyed();
        }
        backend->BeginFrame({Width, Height});
        backend->DrawScene(scene);
        backend->EndFrame();
        Engine::Image image;
        EXPECT_TRUE(backend->ReadPixels(image));
        return image;
    }

    glm::vec2 ScreenOf(const Engine::Camera& camera, glm::vec3 world) const {
        // Drops the depth and keeps the bottom-left based point that MeanColor expects.
        return glm::vec2(camera.WorldToScreenPoint(world));
    }

    Engine::Scene scene{"GlTest"};
    // Borrowed from GlContext, which owns it and outlives every fixture; null until SetUp has run.
    Engine::GlRenderBackend* backend = nullptr;
};

}  // namespace Testing
