// The board's camera on every screen the game ships a profile for: the waiting ball and every
// level object of every catalogue platform (as authored and mirrored) project inside the safe
// area, through the camera the game draws with.

#include "engine/core/GameObject.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "framework/Common/UI/ScreenAdaptation/DeviceProfile.h"
#include "game/Player/PlayerBehaviour.h"
#include "game/Runtime/CameraFraming.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/SceneBootstrap.h"
#include "game/Scene/ContentBundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path Content = VARNEL_CONTENT_DIR;

// One screen to test: its size in pixels, the part of it that is free of cutouts and the share of
// its height kept for a banner.
struct ScreenCase {
    std::string name;
    glm::ivec2 size;
    Engine::Rect safeArea;
    float bottomReserve = 0.0f;  // share of the height an ad banner covers
};

// Gives two fixed screens, followed by one for each device profile that loads. The banner of 150
// pixels on a height of 960 is stored as a share, 0.15625, because the framing takes a share and
// not pixels.
std::vector<ScreenCase> Screens() {
    std::vector<ScreenCase> screens{
        {"default 540x960", {540, 960}, {0.0f, 0.0f, 540.0f, 960.0f}},
        {"540x960 under a 150-pixel banner", {540, 960}, {0.0f, 0.0f, 540.0f, 960.0f}, 150.0f / 960.0f}};
    for (const std::string& name : Common::UI::DeviceProfileLoader::Names(Content)) {
        auto profile = Common::UI::DeviceProfileLoader::Load(Content, name);
        // A profile that fails to load is reported and left out, and the rest are still tested. A
        // fatal ASSERT cannot be used here, since the function returns a value.
        EXPECT_TRUE(profile) << profile.Error();
        if (profile)
            screens.push_back(
                {name, profile.Value().screen, profile.Value().SafeAreaFor(profile.Value().screen)});
    }
    return screens;
}

// Every mesh corner of `object` in the safe area, in front of the near plane; the first one that
// is not, described.
std::string FirstOutside(const Engine::Camera& camera, const Engine::GameObject& object,
                         const Engine::Rect& safe) {
    std::vector<glm::vec3> corners;
    // The corners are projected one by one, so the test follows the drawn mesh and not just the
    // object's position.
    CameraFraming::AppendMeshCorners(object, corners);
    for (const glm::vec3& corner : corners) {
        const glm::vec3 p = camera.WorldToScreenPoint(corner);
        // A corner exactly on the edge of the safe area passes, but one exactly on the near plane
        // does not. The depth is tested as well because a point behind the camera can still
        // project to x and y inside the screen.
        if (p.z <= camera.NearClipPlane() || p.x < safe.x || p.x > safe.XMax() || p.y < safe.y ||
            p.y > safe.YMax())
            return object.Name() + " corner at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    }
    // Empty means that no corner was outside, which is also the result for an object without mesh
    // corners.
    return {};
}

class BoardFraming : public testing::Test {
protected:
    // The screen is set through static calls, so its size and safe area would otherwise stay for
    // the next test.
    void TearDown() override { Engine::Screen::Reset(); }
};

TEST_F(BoardFraming, BallAndStructureStayInsideTheSafeAreaOnEveryProfile) {
    auto bundle = ContentBundle::Load(Content);
    ASSERT_TRUE(bundle) << bundle.Error();
    const ContentBundle& content = bundle.Value();
    const std::vector<ScreenCase> screens = Screens();
    // The two fixed screens are included, so at least five profiles must have loaded.
    ASSERT_GE(screens.size(), 7u) << "the shipped device profiles";
    for (const ScreenCase& screen : screens) {
        // The screen is set before the scene is built, so that the camera is framed for this size
        // from the start.
        Engine::Screen::SetResolution(screen.size.x, screen.size.y);
        Engine::Screen::SetSafeArea(screen.safeArea);
        BootstrappedScene built =
            SceneBootstrap::Build(content.physicConfig, content.colorConfig, content.templates);
        built.game->Framing().SetBottomReserve(screen.bottomReserve);
        Engine::Rect visible = screen.safeArea;
        const float covered = screen.bottomReserve * static_cast<float>(screen.size.y);
        // The banner counts just where it reaches above the bottom of the safe area. On the
        // 960-high screen it covers 150, so the visible part goes from y 0 and height 960 to y 150
        // and height 810. The height is worked out first because YMax depends on y: the other way
        // round it would stay 960.
        if (covered > visible.y) {
            visible.height = visible.YMax() - covered;
            visible.y = covered;
        }
        PhysicsSpawner& spawner = built.game->Spawner();
        const Engine::Camera& camera = built.game->Camera();
        for (const CataloguePlatform& entry : content.platforms) {
            for (const bool mirrored : {false, true}) {
                // A copy, because SetInvert would otherwise change the platform in the bundle,
                // which the later screens use again.
                auto platform = std::make_shared<LevelDefinition>(*entry.platform);
                platform->SetInvert(mirrored);
                const std::vector<PhysicsSpawner::Platform> levels{platform};
                spawner.LoadLevels(0, levels, 3);
                SCOPED_TRACE(screen.name + ", " + entry.name + (mirrored ? " mirrored" : ""));
                EXPECT_EQ(FirstOutside(camera, built.game->Player().GameObject(), visible), "");
                std::string outside;
                // Stops at the first piece with a corner outside, so the failure names one corner.
                // Inactive pieces and children that the ball need not hit are passed over.
                for (std::size_t i = 0; i < spawner.Transform().ChildCount() && outside.empty(); ++i) {
                    const Engine::GameObject& piece = spawner.Transform().GetChild(i).GameObject();
                    if (piece.ActiveInHierarchy() && spawner.IsToCollide(piece))
                        outside = FirstOutside(camera, piece, visible);
                }
                EXPECT_EQ(outside, "");
            }
        }
    }
}

// A bonus platform has no level object: its collectibles are what the board frames, with the ball.
TEST_F(BoardFraming, BonusPlatformsShowEveryCollectibleOnEveryProfile) {
    auto bundle = ContentBundle::Load(Content);
    ASSERT_TRUE(bundle) << bundle.Error();
    const ContentBundle& content = bundle.Value();
    // Objects carry a layer number, so the name is turned into one once, before the loops.
    const int collectibleLayer = Engine::LayerRegistry::Shared().NameToLayer(GameScene::ItemTriggerLayer);
    int bonusPlatforms = 0;
    for (const ScreenCase& screen : Screens()) {
        Engine::Screen::SetResolution(screen.size.x, screen.size.y);
        Engine::Screen::SetSafeArea(screen.safeArea);
        BootstrappedScene built =
            SceneBootstrap::Build(content.physicConfig, content.colorConfig, content.templates);
        PhysicsSpawner& spawner = built.game->Spawner();
        const Engine::Camera& camera = built.game->Camera();
        for (const CataloguePlatform& entry : content.platforms) {
            const std::vector<PhysicsSpawner::Platform> levels{entry.platform};
            spawner.LoadLevels(0, levels, 3);
            // The counts describe the platform just loaded, so this comes after LoadLevels.
            // Platforms with something to hit belong to the test above, and those without
            // collectibles have nothing to frame.
            if (spawner.ToCollideCount() != 0 || spawner.CollectibleCount() == 0)
                continue;
            ++bonusPlatforms;
            SCOPED_TRACE(screen.name + ", " + entry.name);
            EXPECT_EQ(FirstOutside(camera, built.game->Player().GameObject(), screen.safeArea), "");
            std::string outside;
            for (std::size_t i = 0; i < spawner.Transform().ChildCount() && outside.empty(); ++i) {
                const Engine::GameObject& piece = spawner.Transform().GetChild(i).GameObject();
                // With no level objects here, pieces are chosen by layer: the active ones on the
                // collectible layer must be in view.
                if (piece.ActiveInHierarchy() && piece.Layer() == collectibleLayer)
                    outside = FirstOutside(camera, piece, screen.safeArea);
            }
            EXPECT_EQ(outside, "");
        }
    }
    // Counts pairs of platform and screen: nine bonus platforms on seven screens give 63. It also
    // fails if the filter above skips everything, which would leave the loop with nothing checked.
    EXPECT_GE(bonusPlatforms, 9 * 7) << "the catalogue's bonus platforms on each screen";
}

}  // namespace
