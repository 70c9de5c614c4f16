/*
 * Checks the predicted path of a shot ball against the simulated ball, and against a box in its
 * way. The fixture tunes the physics config once; Body() and Looking() then describe the loaded
 * scene to the preview, and Preview() fills a caller's array and returns how many points it wrote.
 * A scene has to be loaded before these helpers are used, since they read the live ball and world.
 * The last test needs neither: it gives the preview a hand-made ball and no world.
 */
#include "../Runtime/RuntimeFixture.h"

#include "engine/core/LayerMask.h"
#include "game/Player/TrajectoryPreview.h"

#include <glm/geometric.hpp>

#include <array>
#include <string>

namespace {

using namespace RuntimeTesting;

// The game's own surfaces and damping: the preview has to follow the ball as the content tunes it.
GameSceneSettings ContentLikeScene() {
    GameSceneSettings settings;
    settings.ballBody.mass = 1.0f;
    settings.ballBody.angularDrag = 0.4f;
    settings.ballMaterial.friction = 0.5f;
    settings.ballMaterial.bounciness = 0.2f;
    settings.floorMaterial.friction = 0.6f;
    return settings;
}

class TrajectoryPreviewTest : public ::testing::Test, public RuntimeSession {
protected:
    static constexpr std::size_t Steps = 40;

    TrajectoryPreviewTest() : RuntimeSession(ContentLikeScene()) {
        PhysicConfigSettings tuning = physicConfig.Settings();
        tuning.ballSize = 0.5f;
        tuning.playerDragOvertime = Engine::AnimationCurve{{0.0f, 0.05f}, {2.0f, 0.2f}, {3.5f, 1.2f}};
        tuning.playerAngularDragOvertime = Engine::AnimationCurve{{0.0f, 0.4f}, {2.0f, 0.8f}, {3.0f, 5.0f}};
        physicConfig.Edit(tuning);
    }

    TrajectoryBall Body() {
        TrajectoryBall body;
        body.position = Ball().Transform().Position();
        // Halves the ball's scale, which is its diameter. The friction below is worked out by hand
        // from ContentLikeScene(), (0.5 + 0.6) / 2 = 0.55, and the angular drag repeats its 0.4,
        // so a change there has to be made here too.
        body.radius = 0.5f * physicConfig.BallScale().x;
        body.friction = 0.55f;  // the world averages the two surfaces
        body.angularDrag = 0.4f;
        return body;
    }
    TrajectoryWorld Looking() const {
        TrajectoryWorld world;
        world.world = &game->World();
        world.floors = Engine::LayerMask::FromLayer(Layer(Engine::LayerRegistry::DefaultLayerName));
        world.obstacles = Engine::LayerMask::FromLayer(Layer(GameScene::ObjectLayer));
        return world;
    }
    std::size_t Preview(const glm::vec2& impulse, std::array<glm::vec3, Steps>& points) {
        TrajectoryPreview preview(physicConfig, game->World().Gravity());
        // The impulse's y becomes the world's z, because shots are given on the ground plane.
        return preview.Compute(Body(), {impulse.x, 0.0f, impulse.y}, points, Looking());
    }
};

TEST_F(TrajectoryPreviewTest, ThePreviewFollowsTheRealBallStepByStepUntilItsFirstContact) {
    struct Case {
        const char* name;
        glm::vec2 impulse;    // on the ground plane
        std::size_t checked;  // steps compared with the real flight
    };
    // Sliding then rolling on the floor, at low and full power, straight and across.
    const Case cases[] = {
        {"soft, straight", {0.0f, 3.0f}, 40},
        {"hard, straight", {0.0f, 15.0f}, 40},
        {"diagonal", {-6.0f, 8.0f}, 40},
        {"towards the side", {20.0f, 2.0f}, 28},  // then it leaves the play area
    };
    for (const Case& c : cases) {
        auto platform = SquarePlatform(c.name);
        Load({platform});
        Frames(2);
        std::array<glm::vec3, Steps> points{};
        // The preview has to be computed before the shot, because Body() takes the ball's current
        // position as the start of the path.
        const std::size_t count = Preview(c.impulse, points);
        ASSERT_EQ(count, Steps) << c.name << ": nothing stands in the way";
        const glm::vec3 start = Ball().Transform().Position();
        Shoot(c.impulse);
        float worst = 0.0f;
        for (std::size_t step = 0; step < c.checked; ++step) {
            // The frame runs before the comparison, so points[0] is the position after the first
            // step, not the starting position.
            Frame();
            const float error = glm::length(Ball().Transform().Position() - points[step]);
            worst = std::max(worst, error);
        }
        // A few centimetres after 0.8 s of flight: the dots sit where the ball goes.
        EXPECT_LT(worst, 0.08f) << c.name;
        // Guards against a hollow pass: a preview and a ball that both stayed still would agree
        // perfectly.
        EXPECT_GT(glm::length(points[c.checked - 1] - start), 0.5f) << c.name << ": it moved";
    }
}

TEST_F(TrajectoryPreviewTest, ThePreviewEndsBeforeThePieceInTheWay) {
    auto platform = SquarePlatform();
    platform->objects.push_back(Place("Box", {0.0f, 0.5f, -2.0f}));
    Load({platform});
    Frames(2);
    std::array<glm::vec3, Steps> points{};
    const std::size_t count = Preview({0.0f, 12.0f}, points);
    // Besides requiring a path, this protects the index below: count is unsigned, so 0 - 1 would
    // wrap to a huge value.
    ASSERT_GT(count, 0u);
    ASSERT_LT(count, Steps);
    // The last point leaves the ball clear of the box's near face (z = -2.5).
    EXPECT_LT(points[count - 1].z + Body().radius, -2.5f + 1e-3f);
    // Stopping far too early would also satisfy the check above, so the path must get past z = -4
    // as well.
    EXPECT_GT(points[count - 1].z, -4.0f);
}

TEST_F(TrajectoryPreviewTest, WithoutAWorldTheBallSlidesOnItsOwnPlane) {
    TrajectoryPreview preview(physicConfig, {0.0f, -9.81f, 0.0f});
    TrajectoryBall body;
    body.position = {1.0f, 0.25f, 0.0f};
    body.radius = 0.25f;
    std::array<glm::vec3, 30> points{};
    ASSERT_EQ(preview.Compute(body, {0.0f, 0.0f, 5.0f}, points), points.size());
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_FLOAT_EQ(points[i].y, 0.25f);
        EXPECT_FLOAT_EQ(points[i].x, 1.0f);
        const float step = points[i].z - points[i - 1].z;
        EXPECT_GT(step, 0.0f);
        // Each step may be no longer than the one before it. For i = 1 the previous step runs from
        // the start at z = 0 to points[0]; the 1e-6 absorbs float rounding.
        EXPECT_LE(step, points[i - 1].z - (i > 1 ? points[i - 2].z : 0.0f) + 1e-6f) << "never speeds up";
    }
    // A ball without mass gives no path at all: the count is 0 rather than an error.
    body.mass = 0.0f;
    EXPECT_EQ(preview.Compute(body, {0.0f, 0.0f, 5.0f}, points), 0u);
}

}  // namespace
