// The camera's framing per view: it follows the views shown, starts no tweens for an equal
// framing and goes back to the default one for a view without an entry.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "framework/ViewManager/ViewBehaviour.h"
#include "framework/ViewManager/ViewManager.h"
#include "game/Scene/CameraTool.h"
#include "game/Scene/HorizontalFov.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// As both a subject and the interface that the tool's Init takes, one object can be injected in
// SetUp and then pushed by a test through Show, with no real view change behind it.
class ViewChanges : public Common::Rx::SubjectStream<ViewManager::ViewChangeData>,
                    public ViewManager::IViewChangedStream {
public:
    using Common::Rx::SubjectStream<ViewManager::ViewChangeData>::Subscribe;
    void Show(int viewIn) { OnNext({viewIn, 0, "Auto"}); }
};

class CameraToolTest : public testing::Test {
protected:
    // Settings gets a view in SetUp but no framing, and Popups gets neither, so the two reach the
    // default by different routes: a listed view without an entry, and an id that the view list
    // does not hold.
    static constexpr int Board = 1, EndOfGame = 2, Failed = 6, Settings = 3, Popups = 4;

    void SetUp() override {
        // The clock is shared between tests while real starts at 0.0 in each fixture, so it is
        // reset before the first BeginFrame.
        Engine::Time::Reset();
        ViewManager::ViewManager::ViewList list;
        for (int id : {Board, EndOfGame, Failed, Settings}) {
            Engine::GameObject& root = Engine::UI::CreateCanvas(scene, "View" + std::to_string(id));
            auto& behaviour = root.AddComponent<ViewManager::ViewBehaviour>();
            // The framings below look their behaviours up here by id; operator[] would quietly
            // insert a null for an id missing from this loop.
            views[id] = &behaviour;
            list.emplace(id, ViewManager::View{root.GetComponent<Engine::UI::Canvas>(), nullptr, &behaviour});
        }
        scene.CreateGameObject("ViewManager").AddComponent<ViewManager::ViewManager>(list, Board);
        camera = &scene.CreateGameObject("Camera").AddComponent<Engine::Camera>();
        boardPreset = Preset("BoardPreset", {0.0f, 12.0f, -14.0f}, {40.0f, 0.0f, 0.0f}, 0.3f, 1000.0f);
        endPreset = Preset("EndPreset", {0.0f, 4.0f, -6.0f}, {10.0f, 20.0f, 0.0f}, 0.5f, 200.0f);
        const CameraViewData board{views[Board], boardPreset, 0.5f};
        const CameraViewData end{views[EndOfGame], endPreset, 0.5f};
        // The failed screen frames the scene as the end screen does: an equal framing.
        const CameraViewData failed{views[Failed], endPreset, 0.5f};
        // Subscribed when first enabled, after its injection.
        Engine::GameObject& object = scene.CreateGameObject("CameraTool");
        object.SetActive(false);
        // The end entry is listed twice and failed shares its preset and its 0.5, so the list
        // holds both a repeated entry and equal framings under different views.
        tool = &object.AddComponent<CameraTool>(camera, board, std::vector{end, failed, end});
        tool->Init(changes);
        object.SetActive(true);
    }
    // A preset is a camera used as a set of values: its transform and clip planes are what the
    // tool's camera has to reach, and ExpectAt reads them back.
    Engine::Camera* Preset(const char* name, glm::vec3 position, glm::vec3 euler, float near, float far) {
        Engine::GameObject& object = scene.CreateGameObject(name);
        object.Transform().SetLocalPosition(position);
        object.Transform().SetLocalRotation(Engine::Transform::EulerToQuaternion(euler));
        auto& preset = object.AddComponent<Engine::Camera>();
        preset.SetNearClipPlane(near);
        preset.SetFarClipPlane(far);
        return &preset;
    }
    // Steps whole frames of 1/60 s and cuts off a fraction: 0.25 gives 15 frames, 0.3 gives 18.
    // real carries on across calls, so the time given to BeginFrame does not run backwards.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            real += 1.0 / 60.0;
            Engine::Time::BeginFrame(1.0 / 60.0, real);
            scene.Update();
            scene.LateUpdate();
        }
    }
    void ExpectAt(const Engine::Camera& preset) {
        const Engine::Transform& t = camera->Transform();
        EXPECT_NEAR(glm::distance(t.LocalPosition(), preset.Transform().LocalPosition()), 0.0f, 1e-4f);
        // q and -q are the same rotation, so the sign of the dot product is dropped.
        EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), preset.Transform().Rotation())), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(camera->NearClipPlane(), preset.NearClipPlane());
        EXPECT_FLOAT_EQ(camera->FarClipPlane(), preset.FarClipPlane());
    }

    Engine::Scene scene{"camera-tool"};
    double real = 0.0;
    std::map<int, ViewManager::ViewBehaviour*> views;
    Engine::Camera* camera = nullptr;
    Engine::Camera* boardPreset = nullptr;
    Engine::Camera* endPreset = nullptr;
    CameraTool* tool = nullptr;
    std::shared_ptr<ViewChanges> changes = std::make_shared<ViewChanges>();
};

TEST_F(CameraToolTest, EachViewReachesItsPresetAndOthersGoBackToTheDefault) {
    Run(1.0);
    ExpectAt(*boardPreset);

    changes->Show(EndOfGame);
    // This is 15 of the 30 frames in a 0.5 s move. The presets lie about 11.3 apart, so a camera
    // near half way is well outside the margin below; 30 more frames make 45, past the end.
    Run(0.25);
    // Half way: neither framing yet.
    EXPECT_GT(glm::distance(camera->Transform().LocalPosition(), endPreset->Transform().LocalPosition()),
              0.5f);
    Run(0.5);
    ExpectAt(*endPreset);

    changes->Show(Settings);  // no entry: the default framing
    Run(1.0);
    ExpectAt(*boardPreset);
}

TEST_F(CameraToolTest, AnEqualFramingStartsTheTweensOnlyOnce) {
    Run(1.0);
    changes->Show(EndOfGame);
    Run(1.0);
    // Two views without an entry both frame the default: the move started by the first goes on
    // through the second rather than starting again from half way.
    changes->Show(Settings);
    Run(0.25);
    changes->Show(Popups);
    // 15 and 18 frames make 33, enough for a 30-frame move begun at Settings. A move restarted at
    // Popups would have had only 18 and would miss the preset.
    Run(0.3);
    ExpectAt(*boardPreset);
    // The same view again restarts nothing either: the camera stays where it was put.
    changes->Show(EndOfGame);
    Run(1.0);
    // Displaces the camera by hand once the move is over: a restarted tween would carry it back to
    // the end preset within the 60 frames below.
    camera->Transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    changes->Show(EndOfGame);
    Run(1.0);
    EXPECT_EQ(camera->Transform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(tool->FramingFor(Settings), tool->FramingFor(Popups));
    EXPECT_NE(tool->FramingFor(Failed), tool->FramingFor(EndOfGame));
}

TEST(GameHorizontalFov, ActsAtCreation) {
    // Set before the component exists, because no frame is run here and the field of view is read
    // straight after AddComponent. 1080 / 2340 is about 0.46, below the 0.5625 passed in, and the
    // expected 70 is the upper number of the pair.
    Engine::Screen::SetResolution(1080, 2340);
    Engine::Scene scene{"fov"};
    Engine::GameObject& object = scene.CreateGameObject("Camera");
    auto& camera = object.AddComponent<Engine::Camera>();
    object.AddComponent<HorizontalFov>(60.0f, 0.5625f, glm::vec2(40.0f, 70.0f));
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 70.0f);
    // The resolution is global, so it is put back for later tests; EXPECT does not return early,
    // so this is reached even when the check fails.
    Engine::Screen::Reset();
}

}  // namespace
