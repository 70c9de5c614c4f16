/*
 * Drives a trail on a moving object through hand-stepped frames and checks which points it keeps
 * and what colour it has along its length. The fixture resets the global clock around every test,
 * and FrameAt moves time, object and scene together, so results depend only on the positions fed
 * in.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

using Engine::Time;

class Trail : public testing::Test {
protected:
    Trail() { Time::Reset(); }
    ~Trail() override { Time::Reset(); }

    void FrameAt(const glm::vec3& position) {
        // The clock and the position change before the scene updates, so a point sampled in this
        // frame gets the new time and place.
        Time::BeginFrame(0.1, Time::RealtimeSinceStartup() + 0.1);
        ball.Transform().SetPosition(position);
        scene.Update();
        scene.LateUpdate();
    }

    // The scene must be declared first: the two references below point at objects made through it.
    Engine::Scene scene;
    Engine::GameObject& ball = scene.CreateGameObject("ball");
    Engine::TrailRenderer& trail = ball.AddComponent<Engine::TrailRenderer>(Engine::TrailRendererSettings{
        .time = 0.25f, .minVertexDistance = 0.5f, .width = 0.1f, .emitting = false});
};

TEST_F(Trail, SamplesOnlyWhileEmittingAndOnlyAfterMovingFarEnough) {
    FrameAt({0, 0, 0});
    EXPECT_TRUE(trail.Points().empty());
    trail.SetEmitting(true);
    FrameAt({0, 0, 0});
    FrameAt({0.2f, 0, 0});  // too close to the last point
    FrameAt({1, 0, 0});
    ASSERT_EQ(trail.Points().size(), 2u);
    EXPECT_EQ(trail.Points()[1].position, glm::vec3(1, 0, 0));
}

TEST_F(Trail, PointsExpireAfterTheirTimeAndClearDropsThemAll) {
    trail.SetEmitting(true);
    for (int i = 0; i < 6; ++i)
        FrameAt({static_cast<float>(i), 0, 0});
    // 0.1 s frames and 0.25 s of life: the latest three points remain.
    ASSERT_EQ(trail.Points().size(), 3u);
    // The point at x = 3 is 0.2 s old and stays; the one at x = 2 is 0.3 s old and is gone.
    EXPECT_EQ(trail.Points().front().position.x, 3.0f);
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
}

TEST_F(Trail, ItsColourRunsFromStartToEndTimesTheGradient) {
    EXPECT_EQ(trail.ColorAt(0.3f), Engine::Color::White()) << "untouched trails keep their look";
    trail.SetStartColor({1.0f, 0.0f, 0.0f, 1.0f});
    trail.SetEndColor({0.0f, 0.0f, 1.0f, 0.0f});
    EXPECT_EQ(trail.ColorAt(0.0f), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(trail.ColorAt(1.0f), Engine::Color(0.0f, 0.0f, 1.0f, 0.0f));
    trail.SetColorGradient(Engine::Gradient({{{0.5f, 0.5f, 0.5f, 1.0f}, 0.0f}}, {{0.5f, 0.0f}}));
    const Engine::Color half = trail.ColorAt(0.5f);
    // Half-way from red to blue is (0.5, 0, 0.5, 0.5); the gradient's constant 0.5 halves that to
    // 0.25.
    EXPECT_FLOAT_EQ(half.r, 0.25f);
    EXPECT_FLOAT_EQ(half.b, 0.25f);
    EXPECT_FLOAT_EQ(half.a, 0.25f);
}

}  // namespace
