#pragma once

#include "di/Container.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/backend/IRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "framework/Android/BackKeySource.h"
#include "framework/ViewManager/ILocalizedText.h"
#include "framework/ViewManager/IViewChangedStream.h"
#include "framework/ViewManager/IViewHistoryStream.h"
#include "framework/ViewManager/ViewBehaviour.h"
#include "framework/ViewManager/ViewInstaller.h"
#include "framework/ViewManager/ViewManager.h"
#include "framework/ViewManager/ViewManagerInstaller.h"
#include "rx/CompositeDisposable.h"
#include "support/LogCapture.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

// A render backend that only remembers what the view manager asked of it.
class RecordingRenderBackend final : public Engine::IRenderBackend, private Engine::IQuadBatch {
public:
    struct DrawnQuad {
        Engine::QuadVertex corners[4];
        Engine::TextureHandle texture;
    };

    const char* Name() const override { return "recording"; }
    // Drops the quads of the previous frame, so the list covers one frame. Render textures, camera
    // targets and the call count are kept across frames.
    void BeginFrame(glm::ivec2) override { quads.clear(); }
    void DrawScene(const Engine::Scene&) override {}
    // The batch interface is a private base, so code outside the class reaches the drawing calls
    // through this reference.
    Engine::IQuadBatch& Quads() override { return *this; }
    void EndFrame() override {}
    bool ReadPixels(Engine::Image&) override { return false; }
    Engine::TextureHandle CreateRenderTexture(int width, int height) override {
        renderTextures.push_back({width, height});
        // The handle is the new count: the first texture gets 1, the second 2, and texture n has
        // its size at renderTextures[n - 1].
        return {static_cast<std::uint32_t>(renderTextures.size())};
    }
    void SetCameraTarget(const Engine::Camera& camera,
                         std::optional<Engine::TextureHandle> texture) override {
        // Counts both setting and clearing, so a test can also notice a repeated call that changes
        // nothing in the map.
        ++targetCalls;
        if (texture) {
            targets[&camera] = *texture;
        } else {
            // Clearing removes the entry, so the map holds just the cameras that have a texture at
            // the moment.
            targets.erase(&camera);
        }
    }
    const Engine::RenderStats& Stats() const override { return _stats; }

    // Gives nullopt both for a camera that never had a target and for one whose target was
    // cleared.
    std::optional<Engine::TextureHandle> TargetOf(const Engine::Camera* camera) const {
        auto it = targets.find(camera);
        return it == targets.end() ? std::nullopt : std::optional(it->second);
    }

    std::vector<glm::ivec2> renderTextures;
    std::map<const Engine::Camera*, Engine::TextureHandle> targets;
    int targetCalls = 0;
    std::vector<DrawnQuad> quads;

private:
    Engine::TextureHandle CreateTexture(int, int, Engine::TextureFormat, const std::uint8_t*,
                                        Engine::TextureFilter) override {
        // Ordinary textures share this one handle, so recorded quads cannot tell them apart. It
        // stays distinct from render texture handles while fewer than 1000 of those are created.
        return {1000};
    }
    void UpdateTexture(Engine::TextureHandle, int, int, int, int, const std::uint8_t*) override {}
    void DestroyTexture(Engine::TextureHandle) override {}
    void SetScissor(std::optional<Engine::PixelRect>) override {}
    void Draw(const Engine::SpriteQuad&) override {}
    void DrawQuad(const Engine::QuadVertex (&corners)[4], Engine::TextureHandle texture) override {
        DrawnQuad quad;
        // The corners belong to the caller, so they are copied; the record has to outlive the
        // call.
        std::copy(std::begin(corners), std::end(corners), std::begin(quad.corners));
        quad.texture = texture;
        quads.push_back(quad);
    }

    Engine::RenderStats _stats;
};

// A localised text that counts its refreshes.
class CountingText : public Engine::ComponentT<CountingText>, public ViewManager::ILocalizedText {
public:
    void Localize(bool forceLocalize) override {
        ++calls;
        // A single unforced call turns this false for good. It is also true before the first call,
        // so check it together with calls.
        forced = forced && forceLocalize;
    }
    int calls = 0;
    bool forced = true;
};

// One view of the test scene: a canvas (with its raycaster) and a camera, and a behaviour unless
// the view is built without one.
struct TestView {
    Engine::GameObject* root = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    Engine::UI::GraphicRaycaster* raycaster = nullptr;
    Engine::Camera* camera = nullptr;
    ViewManager::ViewBehaviour* behaviour = nullptr;
    Engine::UI::Image* capture = nullptr;

    // Not the opposite of Hidden(): with the canvas on and the camera off, both return false. A
    // half-switched view therefore fails whichever of the two a test expects.
    bool Shown() const { return canvas->Enabled() && camera->Enabled() && raycaster->Enabled(); }
    bool Hidden() const { return !canvas->Enabled() && !camera->Enabled() && !raycaster->Enabled(); }
};

// How a test view is built.
struct ViewOptions {
    // When false, captureImage, settings and installer have no effect, since they all serve the
    // behaviour.
    bool behaviour = true;
    bool captureImage = false;
    ViewManager::ViewBehaviourSettings settings{};
    // The view's wiring; none: no sub-container for it.
    std::optional<ViewManager::ViewInstallerSettings> installer = ViewManager::ViewInstallerSettings{};
};

// A live scene of views under one ViewManager, the scene's container with ViewManagerInstaller
// and one sub-container per view with its ViewInstaller, driven frame by frame like the game's
// loop: begin the frame, input, Update, the scheduler's Update, LateUpdate, the scheduler's
// LateUpdate.
class ViewSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Engine::Screen::Reset();
        scene = std::make_unique<Engine::Scene>("views");
    }
    // Undone in reverse order of building: sub-containers before the root they came from, and the
    // containers before the scene, because the installers were given references to the manager and
    // behaviours that live in it.
    void TearDown() override {
        viewContainers.clear();
        root.reset();
        scene.reset();
        FrameLoop::Reset();
        Engine::Screen::Reset();
    }

    // The reference points into the views vector, and the next AddView may move that storage. Copy
    // the TestView or index views when several are needed; the pointers inside it stay good.
    TestView& AddView(ViewOptions options = {}) {
        const std::string name = "View" + std::to_string(views.size());
        TestView view;
        view.root = &Engine::UI::CreateCanvas(*scene, name);
        view.canvas = view.root->GetComponent<Engine::UI::Canvas>();
        view.raycaster = view.root->GetComponent<Engine::UI::GraphicRaycaster>();
        view.camera = &scene->CreateGameObject(name + "Camera").AddComponent<Engine::Camera>();
        if (options.behaviour) {
            ViewManager::ViewBehaviourSettings settings = options.settings;
            // The view's own raycaster is filled in just when the test lists none, so a test can
            // hand over a different set.
            if (settings.raycasters.empty())
                settings.raycasters.push_back(view.raycaster);
            // The image has to exist before the behaviour is added, since its pointer travels in
            // the settings passed to AddComponent.
            if (options.captureImage) {
                view.capture = &Engine::UI::CreateUiElement(*view.root, name + "Capture", {}, true)
                                    .AddComponent<Engine::UI::Image>();
                settings.capture = view.capture;
            }
            view.behaviour = &view.root->AddComponent<ViewManager::ViewBehaviour>(settings);
        }
        views.push_back(view);
        // One entry per view, even if empty, keeps this list in step with views. A view without a
        // behaviour gets nullopt because Build dereferences the behaviour for those that have an
        // installer.
        installers.push_back(options.behaviour ? options.installer : std::nullopt);
        return views.back();
    }

    // The manager over the views added so far, each known by its place or by `ids` when given,
    // then the containers.
    void Build(int startupView, bool withBackend = true, const std::vector<int>& ids = {}) {
        // When given, ids needs an entry for each view, as at() throws on a shorter list. With ids
        // {0, 4} the second view is known as 4, and startupView has to use that id rather than the
        // place 1.
        ViewManager::ViewManager::ViewList list;
        for (std::size_t i = 0; i < views.size(); ++i)
            list.emplace(ids.empty() ? static_cast<int>(i) : ids.at(i),
                         ViewManager::View{views[i].canvas, views[i].camera, views[i].behaviour});
        manager =
            &scene->CreateGameObject("ViewManager").AddComponent<ViewManager::ViewManager>(list, startupView);
        if (withBackend)
            manager->SetRenderBackend(&backend);
        root = std::make_unique<Di::Container>();
        root->Bind<Rx::CompositeDisposable>().AsSingle();
        ViewManager::ViewManagerInstaller managerInstaller(*manager, backKey);
        root->Install(managerInstaller);
        // A failed ASSERT returns from Build, not from the test that called it; the root must have
        // started before streams are resolved from it.
        ASSERT_TRUE(root->Start());
        // Recording begins before the view containers start, so changes published during their
        // start are included.
        changes = Record(root->Resolve<ViewManager::IViewChangedStream>());
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (!installers[i])
                continue;
            auto container = root->CreateSubContainer();
            ViewManager::ViewInstaller installer(*views[i].behaviour, *installers[i]);
            container->Install(installer);
            ASSERT_TRUE(container->Start());
            // Kept until TearDown; otherwise the container would be destroyed at the end of this
            // loop pass.
            viewContainers.push_back(std::move(container));
        }
    }

    // Runs one whole frame. The clock moves first, by the same amount for frame time and real
    // time, so Step({}, 0.5) lets half a second pass at once. Work posted to the main thread is
    // drained before the input, and the input runs before Update, so the views react to it in the
    // same frame.
    void Step(const std::function<void()>& input = {}, double seconds = 1.0 / 60.0) {
        Engine::Time::BeginFrame(seconds, Engine::Time::RealtimeSinceStartup() + seconds);
        Engine::MainThreadDispatcher::Instance().Drain();
        // The default argument is an empty function, and calling that would throw.
        if (input)
            input();
        scene->Update();
        Rx::FrameScheduler::Instance().RunUpdate();
        scene->LateUpdate();
        Rx::FrameScheduler::Instance().RunLateUpdate();
        // Comes last, so objects destroyed during the frame are removed after both update passes
        // and both scheduler runs.
        scene->FlushDestroyed();
    }
    // Frames without input: Steps(30) covers half a second at the default length.
    void Steps(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            Step({}, seconds);
    }

    std::vector<ViewManager::ViewChangeData> Changes() const { return changes.Values(); }
    // Subscribes and disposes at once, so it sees what the stream delivers on subscription and
    // takes the last value. With nothing delivered it returns an empty history. Needs Build, which
    // creates root.
    ViewManager::ViewHistory History() {
        auto recording = Record(root->Resolve<ViewManager::IViewHistoryStream>());
        recording.Dispose();
        return recording.Values().empty() ? ViewManager::ViewHistory{} : recording.Values().back();
    }
    // Looks at the canvas alone, unlike TestView::Shown(), which also wants the camera and the
    // raycaster.
    int ShownViews() const {
        int shown = 0;
        for (const TestView& view : views)
            shown += view.canvas->Enabled() ? 1 : 0;
        return shown;
    }

    // A clip of `seconds` on the scale of the animation's object.
    Engine::Animation& AddAnimation(const std::string& name, float seconds,
                                    Engine::WrapMode wrap = Engine::WrapMode::Once) {
        auto& animation = scene->CreateGameObject(name).AddComponent<Engine::Animation>();
        // The curve rises in a straight line from 0 to 1: with seconds = 2, the X scale is 0.5
        // after one second.
        Engine::CurveBinding curve{"", Engine::AnimatedProperty::ScaleX,
                                   Engine::AnimationCurve::Linear(0.0f, 0.0f, seconds, 1.0f)};
        animation.AddClip(std::make_shared<Engine::AnimationClip>(name, std::vector{curve}, wrap, seconds));
        return animation;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    LogCapture log;
    std::unique_ptr<Engine::Scene> scene;
    std::vector<TestView> views;
    // Parallel to views: the same index means the same view, and nullopt means no sub-container.
    std::vector<std::optional<ViewManager::ViewInstallerSettings>> installers;
    RecordingRenderBackend backend;
    // Shared with the manager's installer, so a test can work the same back key the manager was
    // given.
    std::shared_ptr<Android::BackKeySource> backKey = std::make_shared<Android::BackKeySource>();
    // Null until Build; owned by the scene.
    ViewManager::ViewManager* manager = nullptr;
    std::unique_ptr<Di::Container> root;
    std::vector<std::unique_ptr<Di::Container>> viewContainers;
    Recording<ViewManager::ViewChangeData> changes;
};

// Shorthand for an expected entry when comparing with Changes().
inline ViewManager::ViewChangeData Change(int viewIn, int viewOut, std::string action) {
    return {viewIn, viewOut, std::move(action)};
}

}  // namespace Testing

namespace ViewManager {
// GoogleTest finds PrintTo by the namespace of its argument, so it has to stand in ViewManager,
// not in Testing. With it, a failed comparison shows the change as text.
inline void PrintTo(const ViewChangeData& change, std::ostream* os) {
    *os << change.ToString();
}
}  // namespace ViewManager
