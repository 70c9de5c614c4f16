/*
 * Tests the backend and window where several parts meet: drawing a camera into a texture and
 * showing it through quads, batching many objects into few draws, and turning window events into
 * engine input. The drawing tests read back pixels or the backend's statistics. The window tests
 * use the one window shared by the whole program, so they drain or undo what they leave in it.
 */
#include "GlTestContext.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <vector>

namespace {

using Engine::PrimitiveType;
using Testing::MeanColor;

class OverlayAndWindowTest : public Testing::GlSceneTest {};

TEST_F(OverlayAndWindowTest, CameraRendersIntoATextureThatQuadsShowWithScissor) {
    Engine::Material red;
    red.name = "Red";
    red.color = {1, 0, 0, 1};
    // The scene has no light, so only an unlit material is sure to show its full red.
    red.unlit = true;
    Engine::MaterialLibrary::Shared().Set(red);
    auto& camera = AddCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
    AddShape(PrimitiveType::Box, "Red", {0, 0, 0}, {2, 2, 2});

    const Engine::TextureHandle texture = backend->CreateRenderTexture(64, 64);
    ASSERT_NE(texture.id, 0u);
    backend->SetCameraTarget(camera, texture);
    Render();  // the camera now draws into the texture only: the screen stays black

    backend->BeginFrame({Width, Height});
    backend->DrawScene(scene);
    Engine::SpriteQuad quad;
    quad.min = {0, 0};
    quad.max = {270, 270};
    quad.uvMin = {0, 0};  // a render texture's first row is its bottom
    quad.uvMax = {1, 1};
    quad.texture = texture;
    backend->Quads().Draw(quad);
    // The scissor applies to quads drawn after it, so the red box's quad above is not clipped. It
    // covers x from 300 to 400 and y from 0 to 100, a part of the green quad below.
    backend->Quads().SetScissor(Engine::PixelRect{300, 0, 100, 100});
    Engine::SpriteQuad green;
    green.min = {270, 0};
    green.max = {540, 270};
    green.color = {0, 1, 0, 1};
    backend->Quads().Draw(green);  // only its scissored part shows
    backend->EndFrame();
    Engine::Image image;
    ASSERT_TRUE(backend->ReadPixels(image));
    Testing::SaveScreenshot(image, "render_texture_overlay");

    // The texture's quad covers 270 × 270 pixels, so (135, 135) is its middle, where the box is,
    // and (5, 5) lies in its corner, outside the box.
    const auto centre = MeanColor(image, {135, 135}, 3);
    EXPECT_GT(centre.r, 0.9f);
    const auto corner = MeanColor(image, {5, 5}, 2);
    EXPECT_GT(corner.b, 0.9f) << "the camera's background in the texture";
    EXPECT_GT(MeanColor(image, {350, 50}, 2).g, 0.9f);
    // This point is inside the green quad but outside the scissor, so it tells clipping apart from
    // a quad that was never there.
    EXPECT_LT(MeanColor(image, {500, 200}, 2).g, 0.1f) << "clipped by the scissor";
    EXPECT_LT(MeanColor(image, {270, 700}, 2).Luma(), 0.05f) << "nothing drew on the screen above";
    // The backend outlives this test while the camera goes with the fixture's scene, so the
    // redirection is undone here.
    backend->SetCameraTarget(camera, std::nullopt);
}

TEST_F(OverlayAndWindowTest, PlatformOf512ObjectsDrawsInAFewCalls) {
    Engine::Material a;
    a.name = "A";
    Engine::MaterialLibrary::Shared().Set(a);
    a.name = "B";
    Engine::MaterialLibrary::Shared().Set(a);
    AddCamera({0, 20, -25}, {0, 0, 0});
    AddLight({0.3f, -1.0f, 0.4f});
    const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Sphere};
    // The objects form 16 columns, 8 rows and 4 layers, which makes 512. For i = 200 that is
    // column 8, row 4, layer 1, at (0.6, 1.6, 0.8).
    for (int i = 0; i < 512; ++i) {
        auto& piece = AddShape(
            shapes[i % 3], i % 2 == 0 ? "A" : "B",
            {(i % 16) * 1.2f - 9.0f, 0.5f + (i / 128) * 1.1f, ((i / 16) % 8) * 1.2f - 4.0f}, glm::vec3(0.5f));
        Engine::MaterialPropertyBlock block;
        // Ten different values are spread over the objects, so the batch count below also proves
        // that a property block does not split a batch.
        block.SetFloat("_ColorLerp", (i % 10) / 10.0f);
        piece.GetComponent<Engine::MeshRenderer>()->SetPropertyBlock(block);
    }
    Render();
    EXPECT_EQ(backend->Stats().meshInstances, 512);
    // Three shapes times two materials. As 3 and 2 share no factor, i % 3 and i % 2 meet in all
    // six pairs.
    EXPECT_EQ(backend->Stats().meshBatches, 6);
    // The bound stays far below one call per object, which would need at least 512.
    EXPECT_LE(backend->Stats().drawCalls, 32);
}

// Records the pointer events in order and counts back presses, so a test can look at them after
// polling.
struct PointerLog : Engine::IInputListener {
    std::vector<Engine::PointerEvent> events;
    int back = 0;
    void OnPointerEvent(const Engine::PointerEvent& event) override { events.push_back(event); }
    void OnBackKey() override { ++back; }
};

TEST_F(OverlayAndWindowTest, WindowIsPortraitCoreGlAndDeliversInputAndQuit) {
    Engine::Window& window = *Testing::GlContext::Get().window;
    EXPECT_EQ(window.Size(), glm::ivec2(540, 960));
    EXPECT_GE(epoxy_gl_version(), 33);
    EXPECT_FALSE(epoxy_is_desktop_gl() == 0);

    PointerLog log;
    window.PollEvents(&log);  // drain what the window system sent so far
    log.events.clear();
    // The events are zeroed first, so fields not set here hold no garbage. SDL copies an event
    // when it is pushed, so these locals need not outlive the call.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 20;
    SDL_PushEvent(&press);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&escape);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window.PollEvents(&log);

    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].phase, Engine::PointerPhase::Down);
    // SDL counts y down from the top in window units; the engine counts up from the bottom in
    // drawable pixels. With a drawable height of 960 and a density of 1, a y of 20 becomes 940.
    EXPECT_EQ(log.events[0].position.y,
              static_cast<float>(window.DrawableSize().y) - 20.0f * window.PixelDensity());
    // Escape arrives as the back key and not as a pointer event, so the count above stays at one.
    EXPECT_EQ(log.back, 1);
    EXPECT_TRUE(window.QuitRequested());
    // The window is shared, so a request left standing would still be seen by later tests.
    window.ClearQuitRequest();
}

// A resize never squeezes the window below the size the screens need, and the window shows the
// desktop icon; a picture that does not load is refused with its path and changes nothing.
TEST_F(OverlayAndWindowTest, WindowHasAMinimumSizeAndTakesTheDesktopIcon) {
    Engine::Window& window = *Testing::GlContext::Get().window;
    const Engine::WindowSettings defaults;
    // The shared window was created without changing the minimum, so it must report the defaults.
    EXPECT_EQ(window.MinimumSize(), glm::ivec2(defaults.minWidth, defaults.minHeight));
    const std::filesystem::path icons = std::filesystem::path(VARNEL_SOURCE_DIR) / "packaging" / "icons";
    for (const char* name : {"varnel-64.png", "varnel-256.png"}) {
        auto shown = window.SetIcon(icons / name);
        EXPECT_TRUE(shown) << shown.Error();
    }
    const char* missing = "/nonexistent/varnel-icon.png";
    auto refused = window.SetIcon(missing);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Error().find(missing), std::string::npos) << refused.Error();
}

}  // namespace
