/*
 * Checks how a camera maps world points to screen pixels and pixels back to rays, and how the
 * Screen state behind that mapping behaves. The fixture fixes a square resolution, and its helper
 * attaches a camera to an object in its own scene. Expected values are worked out by hand, except
 * in one test that sends pixels out as rays and projects them back.
 */
#include "engine/render/Camera.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using Engine::Camera;
using Engine::Screen;

constexpr float Tolerance = 1e-3f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraProjection : public testing::Test {
protected:
    // The resolution is static state shared by all tests, so the destructor resets it to keep one
    // test's size out of the next.
    CameraProjection() { Screen::SetResolution(1000, 1000); }
    ~CameraProjection() override { Screen::Reset(); }

    Camera& MakeCamera(const glm::vec3& position, const glm::vec3& euler, float fieldOfView = 90.0f) {
        Engine::GameObject& object = scene.CreateGameObject("camera");
        object.Transform().SetPosition(position);
        object.Transform().SetEulerAngles(euler);
        Engine::CameraSettings settings;
        settings.fieldOfView = fieldOfView;
        settings.nearClipPlane = 0.5f;
        return object.AddComponent<Camera>(settings);
    }

    Engine::Scene scene;
};

TEST_F(CameraProjection, ProjectsKnownPointsOfAnUnrotatedCamera) {
    const Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    struct Case {
        glm::vec3 world;
        // x and y are pixels and z is the depth along the view. {1, 0, 2} lies halfway from the
        // centre to the right edge, so x is 500 + 0.5 * 500 = 750.
        glm::vec3 screen;
    };
    // 90 degrees of vertical view on a square screen: at depth 2 the view spans -2..2 both ways.
    const Case cases[] = {
        {{0, 0, 2}, {500, 500, 2}},   {{1, 0, 2}, {750, 500, 2}},  // right is +x
        {{0, 1, 2}, {500, 750, 2}},                                // up is +y, and screen y grows upwards
        {{-2, -2, 2}, {0, 0, 2}},                                  // bottom-left corner
        {{2, 2, 2}, {1000, 1000, 2}},
    };
    for (const Case& c : cases)
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
}

TEST_F(CameraProjection, RayThroughTheCentreFollowsTheCameraForwardFromTheNearPlane) {
    const Camera& camera = MakeCamera({3, 4, 5}, {0, 90, 0});
    const Engine::Ray ray = camera.ScreenPointToRay(glm::vec2(500, 500));
    // A yaw of 90 degrees turns forward from +z to +x. The ray starts on the near plane, 0.5 ahead
    // of the camera, hence 3.5.
    ExpectNear(ray.direction, {1, 0, 0});
    ExpectNear(ray.origin, {3.5f, 4, 5});
}

TEST_F(CameraProjection, ScreenPointAndRayAreInverseForATiltedCameraOnAWideScreen) {
    Screen::SetResolution(1600, 1200);
    const Camera& camera = MakeCamera({0, 10, -8}, {50, 20, 0}, 60.0f);
    const glm::vec2 points[] = {{0, 0}, {1600, 1200}, {800, 600}, {123, 987}, {1500, 40}};
    for (const glm::vec2& point : points) {
        const Engine::Ray ray = camera.ScreenPointToRay(point);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The distance 7 is arbitrary: a point further along the ray must still project to the
        // pixel the ray came from.
        const glm::vec3 back = camera.WorldToScreenPoint(ray.GetPoint(7.0f));
        EXPECT_NEAR(back.x, point.x, 0.05f);
        EXPECT_NEAR(back.y, point.y, 0.05f);
        EXPECT_GT(back.z, 0.0f);
    }
}

TEST_F(CameraProjection, ViewportLimitsThePixelRectangle) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The viewport is given in fractions of the screen: half of 1000 gives a left edge and a width
    // of 500, and 500 / 1000 gives the aspect.
    camera.SetViewport({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(camera.PixelRect(), (Engine::Rect{500, 0, 500, 1000}));
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
    // The forward axis now lands in the middle of the right half.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 4}), {750, 500, 4});
}

TEST_F(CameraProjection, PointsOnTheCameraPlaneStayFinite) {
    const Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Depth 0 would make the perspective division divide by zero.
    const glm::vec3 screen = camera.WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
    EXPECT_EQ(screen.z, 0.0f);
}

TEST(ScreenState, SafeAreaFollowsTheResolutionUntilSetAndSizesStayPositive) {
    Screen::Reset();
    Screen::SetResolution(1600, 1200);
    EXPECT_EQ(Screen::SafeArea(), (Engine::Rect{0, 0, 1600, 1200}));
    Screen::SetSafeArea({0, 100, 1600, 1000});
    // An area set explicitly is neither rescaled nor clipped, even when it exceeds the new
    // resolution; only clearing it restores the full screen.
    Screen::SetResolution(800, 600);
    EXPECT_EQ(Screen::SafeArea(), (Engine::Rect{0, 100, 1600, 1000}));
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::SafeArea(), (Engine::Rect{0, 0, 800, 600}));
    // Zero and negative sizes are raised to 1.
    Screen::SetResolution(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    Screen::Reset();
    EXPECT_EQ(Screen::Width(), Screen::DefaultWidth);
}

}  // namespace
