/*
 * Renders small 3D scenes through the GL backend and judges them by the colours at chosen world
 * points. Each test places materials, camera, light and shapes, renders, saves the picture for
 * people, projects points of interest to the screen and compares average colours there. Most
 * checks compare two samples or two channels with a margin instead of exact values, so small
 * shading differences do not break them. Some also read the backend's statistics, which belong to
 * the latest rendered frame.
 */
#include "GlTestContext.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/backend/ParticleRenderer.h"

namespace {

using Engine::PrimitiveType;
using Testing::MeanColor;

class SceneScreenshotTest : public Testing::GlSceneTest {};

TEST_F(SceneScreenshotTest, PlatformSceneCastsShadowsOnTheFloor) {
    Engine::Material box;
    box.name = "Box";
    box.color = {0.2f, 0.6f, 0.9f, 1.0f};
    Engine::MaterialLibrary::Shared().Set(box);
    Engine::Material ball;
    ball.name = "Ball";
    ball.color = {1.0f, 0.8f, 0.2f, 1.0f};
    Engine::MaterialLibrary::Shared().Set(ball);

    auto& camera = AddCamera({0, 10, -12}, {0, 0, 1});
    // Light falling steeply, leaning towards +x: shadows fall on the +x side of each box.
    const glm::vec3 lightDirection = glm::normalize(glm::vec3(1.0f, -1.5f, 0.0f));
    AddLight(lightDirection);
    // The floor is 0.5 thick and centred at y = -0.25, so its top lies at y = 0, where the shadow
    // and floor points below are taken.
    AddShape(PrimitiveType::Box, "Floor", {0, -0.25f, 0}, {12, 0.5f, 16});
    AddShape(PrimitiveType::Box, "Box", {-2, 1, 0}, {1, 2, 1});
    AddShape(PrimitiveType::Box, "Box", {0, 0.5f, 2}, {1, 1, 1});
    AddShape(PrimitiveType::Box, "Box", {-2, 0.5f, 3}, {1, 1, 1});
    AddShape(PrimitiveType::Sphere, "Ball", {2, 0.5f, -4});

    const Engine::Image image = Render();
    Testing::SaveScreenshot(image, "platform_shadows");

    // Where the tall box's top edge projects onto the floor along the light, versus bare floor.
    const glm::vec3 shadowSpot = glm::vec3(-2, 0, 0) + glm::vec3(1.3f, 0, 0);
    // Two units beyond the tall box's left side at x = -2.5. The light leans the other way, so
    // that box's shadow cannot reach it.
    const glm::vec3 bareSpot = {-4.5f, 0, 0};
    // The light moves 1 unit sideways for every 1.5 it falls, so the 2-unit box throws its shadow
    // 2 / 1.5 = 1.33 past its right side at x = -1.5, to about x = -0.17. The spot at x = -0.7 is
    // well inside.
    const auto inShadow = MeanColor(image, ScreenOf(camera, shadowSpot), 3);
    const auto lit = MeanColor(image, ScreenOf(camera, bareSpot), 3);
    // The shadow is measured against lit floor in the same image, so the check does not depend on
    // the overall brightness.
    EXPECT_LT(inShadow.Luma(), lit.Luma() * 0.8f) << "shadow " << inShadow.Luma() << " lit " << lit.Luma();
    // The floor is light grey and lit.
    EXPECT_GT(lit.Luma(), 0.5f);
    // Near-equal red and blue mean the light and shading have not tinted the grey floor.
    EXPECT_NEAR(lit.r, lit.b, 0.08f);

    // Boxes show their blue, the ball its yellow.
    const auto boxColor = MeanColor(image, ScreenOf(camera, {0, 1.0f, 2}), 2);
    // The sampled point is the centre of the box's top face, which the camera looks down on.
    EXPECT_GT(boxColor.b, boxColor.r + 0.15f);
    // The point lies inside the ball, so it projects within the ball's outline whatever the
    // viewing angle.
    const auto ballColor = MeanColor(image, ScreenOf(camera, {2, 0.6f, -4}), 2);
    EXPECT_GT(ballColor.r, ballColor.b + 0.3f);
    EXPECT_GT(ballColor.g, ballColor.b + 0.2f);

    // Outside the floor the camera's background shows.
    const auto sky = MeanColor(image, {270, 950}, 3);
    // These are the red and blue of AddCamera's default background. With no sky or fog set, they
    // must arrive on the screen nearly unchanged.
    EXPECT_NEAR(sky.r, 0.1f, 0.03f);
    EXPECT_NEAR(sky.b, 0.15f, 0.03f);
}

// With the sky on, the background is the camera's colour at the horizon, turning into the
// zenith colour towards the top of a camera that looks up; fog takes distant floor to the
// horizon's colour.
TEST_F(SceneScreenshotTest, SkyBlendsFromTheHorizonToTheZenithAndFogMeetsIt) {
    Engine::RenderEnvironment environment;
    environment.sky = true;
    environment.skyZenith = {0.1f, 0.2f, 0.9f, 1.0f};
    environment.fog = true;
    // The same colour as the camera's background below. They must match, or the fogged floor would
    // end in a visible line against the sky.
    environment.fogColor = {0.9f, 0.6f, 0.3f, 1.0f};
    environment.fogStart = 5.0f;
    environment.fogEnd = 30.0f;
    // Set for this test only: the next test's SetUp resets the render settings.
    Engine::RenderSettings::SetEnvironment(environment);
    auto& camera = AddCamera({0, 1, -10}, {0, 4, 0}, {0.9f, 0.6f, 0.3f, 1.0f});
    AddLight(glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f)));
    // Centred at z = 60 with a length of 160, the floor runs from z = -20 to z = 140. It starts
    // behind the camera and ends far past the fog's end.
    AddShape(PrimitiveType::Box, "Floor", {0, -0.25f, 60}, {200, 0.5f, 160});

    const Engine::Image image = Render();
    Testing::SaveScreenshot(image, "sky_gradient");
    const auto top = MeanColor(image, {270, Height - 8}, 3);
    EXPECT_GT(top.b, top.r + 0.3f) << "the zenith's blue at the top: " << top.r << " " << top.b;
    // Just above the horizon (far floor's edge, fogged), the background's orange.
    const glm::vec2 horizon = ScreenOf(camera, {0, 0, 135});
    // With a radius of 2 this sample covers 4 to 8 pixels above the projected point, and the floor
    // sample below covers 2 to 6 pixels under it, so neither mixes floor and sky.
    const auto nearHorizon = MeanColor(image, {270, horizon.y + 6.0f}, 2);
    EXPECT_GT(nearHorizon.r, nearHorizon.b + 0.3f) << nearHorizon.r << " " << nearHorizon.b;
    const auto farFloor = MeanColor(image, {270, horizon.y - 4.0f}, 2);
    // Floor near z = 135 is about 145 units from the camera, far beyond the fog's end of 30, so
    // nothing of its own colour is left and the fog colour is expected.
    EXPECT_NEAR(farFloor.r, 0.9f, 0.08f);
    EXPECT_NEAR(farFloor.b, 0.3f, 0.08f);
}

TEST_F(SceneScreenshotTest, TouchedObjectShowsItsTouchedColour) {
    Engine::Material piece;
    piece.name = "Piece";
    piece.color = {0.1f, 0.3f, 1.0f, 1.0f};          // blue when untouched
    piece.touchedColor = {1.0f, 0.25f, 0.1f, 1.0f};  // red-orange when touched
    Engine::MaterialLibrary::Shared().Set(piece);

    auto& camera = AddCamera({0, 6, -10}, {0, 0.5f, 0});
    AddLight({0.3f, -1.0f, 0.4f});
    AddShape(PrimitiveType::Box, "Floor", {0, -0.25f, 0}, {12, 0.5f, 12});
    auto& untouched = AddShape(PrimitiveType::Box, "Piece", {-2, 0.5f, 0});
    auto& touched = AddShape(PrimitiveType::Box, "Piece", {0, 0.5f, 0});
    auto& half = AddShape(PrimitiveType::Box, "Piece", {2, 0.5f, 0});
    (void)untouched;
    Engine::MaterialPropertyBlock block;
    block.SetFloat("_ColorLerp", 1.0f);
    touched.GetComponent<Engine::MeshRenderer>()->SetPropertyBlock(block);
    // The same block is reused for the second object. The first must keep its 1.0: if both ended
    // at 0.5 they would look alike, and the last colour comparison below would fail.
    block.SetFloat("_ColorLerp", 0.5f);
    half.GetComponent<Engine::MeshRenderer>()->SetPropertyBlock(block);

    const Engine::Image image = Render();
    Testing::SaveScreenshot(image, "touched_colour");

    // Each box is one unit deep and centred at z = 0, so z = -0.5 is the middle of the face turned
    // towards the camera.
    const auto a = MeanColor(image, ScreenOf(camera, {-2, 0.5f, -0.5f}), 3);
    const auto b = MeanColor(image, ScreenOf(camera, {0, 0.5f, -0.5f}), 3);
    const auto c = MeanColor(image, ScreenOf(camera, {2, 0.5f, -0.5f}), 3);
    EXPECT_GT(a.b, a.r + 0.2f) << "untouched stays blue";
    EXPECT_GT(b.r, b.b + 0.2f) << "touched turns red";
    // Half-way is between the two looks.
    EXPECT_GT(c.r, a.r + 0.1f);
    // Together with the check above this places the half-touched box strictly between the two
    // looks, so neither ignoring the value nor rounding it to 0 or 1 would pass.
    EXPECT_LT(c.r, b.r - 0.1f);
    // All three share one mesh and material: one instanced draw (the floor is the other one).
    EXPECT_EQ(backend->Stats().meshBatches, 2);
}

TEST_F(SceneScreenshotTest, BurstShowsParticlesAndTrailShowsRibbon) {
    auto& camera = AddCamera({0, 5, -10}, {0, 1, 0}, {0.05f, 0.05f, 0.05f, 1});
    AddLight({0.3f, -1.0f, 0.4f});
    AddShape(PrimitiveType::Box, "Floor", {0, -0.25f, 0}, {12, 0.5f, 12});

    auto& emitterObject = scene.CreateGameObject("Burst");
    Engine::ParticleEmitterSettings settings;
    settings.startColor = {0.2f, 1.0f, 0.3f, 1.0f};
    settings.startSize = 0.6f;
    settings.startSpeed = 1.5f;
    settings.startLifetime = 2.0f;
    settings.radius = 0.4f;
    // With no continuous rate and no play on awake, the only particles are those of the explicit
    // Emit call, so the picture taken before it is a true baseline.
    settings.rateOverTime = 0.0f;
    settings.playOnAwake = false;
    auto& emitter = emitterObject.AddComponent<Engine::ParticleEmitter>(settings);
    Engine::ParticleRendererSettings look;
    look.blend = Engine::ParticleBlend::Additive;
    emitterObject.AddComponent<Engine::ParticleRenderer>(look);

    Render();  // lifecycle starts
    const Engine::Image before = Render();
    const glm::vec3 burstAt = {-2, 2, 0};
    emitter.Emit(40, burstAt);
    // Twelve frames are 0.2 s. The particles live for 2 s and move about 0.3 units at a speed of
    // 1.5, so they are still alive and near the burst point.
    const Engine::Image after = Render(12);
    Testing::SaveScreenshot(after, "particle_burst");

    // The wide radius averages a square of 51 × 51 pixels, because single particles scatter and a
    // small sample could fall between them.
    const auto was = MeanColor(before, ScreenOf(camera, burstAt), 25);
    const auto now = MeanColor(after, ScreenOf(camera, burstAt), 25);
    EXPECT_GT(now.g, was.g + 0.1f) << "green particles around the burst";
    EXPECT_GT(now.g, now.b + 0.1f);
    // Read before the next Render call, which would replace the statistics with those of its own
    // frame.
    EXPECT_EQ(backend->Stats().particles, static_cast<int>(emitter.ParticleCount()));

    // A ball flying across leaves a visible ribbon behind it.
    auto& ball = scene.CreateGameObject("Trail");
    Engine::TrailRendererSettings trailSettings;
    trailSettings.width = 0.6f;
    trailSettings.time = 1.0f;
    ball.AddComponent<Engine::TrailRenderer>(trailSettings);
    Engine::TrailAppearanceSettings trailLook;
    trailLook.headColor = {1.0f, 0.1f, 0.1f, 1.0f};
    trailLook.tailColor = {1.0f, 0.1f, 0.1f, 0.5f};
    trailLook.tailWidth = 1.0f;
    ball.AddComponent<Engine::TrailAppearance>(trailLook);
    // The ball goes from x = 1 to x = 4 in 21 frames, about 0.35 s. That is less than the trail's
    // 1 s, so the whole path is still there when it is sampled at x = 3.
    for (int i = 0; i <= 20; ++i) {
        ball.Transform().SetPosition({1.0f + i * 0.15f, 1.0f, -1.0f});
        // One frame for every step, so the trail can sample the path as it goes; moving the ball
        // once would leave no points in between.
        Render();
    }
    const Engine::Image trail = Render();
    Testing::SaveScreenshot(trail, "trail");
    EXPECT_EQ(backend->Stats().ribbons, 1);
    const auto onTrail = MeanColor(trail, ScreenOf(camera, {3.0f, 1.0f, -1.0f}), 1);
    // One unit above the path, well clear of a ribbon 0.6 wide.
    const auto offTrail = MeanColor(trail, ScreenOf(camera, {3.0f, 2.0f, -1.0f}), 1);
    EXPECT_GT(onTrail.r, onTrail.g + 0.3f) << "red ribbon";
    // The background and floor are grey, so red must not stand out from green here; the red ribbon
    // would break this.
    EXPECT_LT(offTrail.r, offTrail.g + 0.1f) << "no ribbon above it";
}

TEST_F(SceneScreenshotTest, SampleSceneRendersItsShot) {
    // Fills the fixture's own scene and returns handles to its pieces, so nothing else has to be
    // added before rendering.
    Engine::SampleScene sample = Engine::BuildSampleScene(scene);
    // Sixty frames at the default step simulate one second, but only the last is drawn.
    const Engine::Image image = Render(60);
    Testing::SaveScreenshot(image, "sample_scene");
    // Several pieces have turned to their touched look by the end of the first second.
    int touched = 0;
    for (auto* piece : sample.pieces) {
        // Only pieces that have practically finished turning count; one still half-way through its
        // change does not.
        touched += piece->PropertyBlock().GetFloat("_ColorLerp") > 0.99f ? 1 : 0;
    }
    EXPECT_GE(touched, 4);
    EXPECT_GT(backend->Stats().particles, 10);
    EXPECT_EQ(backend->Stats().ribbons, 1);
    EXPECT_LE(backend->Stats().drawCalls, 32);
}

}  // namespace
