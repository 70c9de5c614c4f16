/*
 * Checks where the camera stands and how collected coins fly. Camera framings are parsed from
 * small texts and from the shipped file; the composed game is then run frame by frame to compare
 * camera poses, and a bare scene with one particle and one magnet is stepped at a fixed rate. The
 * tests that run frames start from fresh process state and clear it at the end, after an inner
 * block has destroyed what they built.
 */
#include "engine/core/FrameClock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "game/Effects/ParticleMagnets.h"
#include "game/Runtime/GameScene.h"
#include "game/Scene/CameraScene.h"
#include "game/Scene/EconomyScene.h"
#include "game/Scene/GameUiQuery.h"
#include "game/Scene/VarnelGame.h"
#include "rx/FrameScheduler.h"
#include "support/GameLoop.h"
#include "support/GameProcessState.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <filesystem>

namespace {

std::filesystem::path ContentDirectory() {
    return std::filesystem::path(VARNEL_CONTENT_DIR);
}

TEST(CameraFramings, RefusesWhatItDoesNotKnowAndReadsTheShippedFile) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text holds one mistake, and the error must name the member at fault, such as
    // framings[0].offset. Matching is by substring, so other wording may surround it.
    const Case cases[] = {
        {R"({"framings": [{"views": ["Splash"]}]})", "framings[0].offset: missing"},
        {R"({"framings": [{"views": [], "offset": [0, 1, 0]}]})", "framings[0].views: expected at least one"},
        {R"({"framings": [{"views": ["A"], "offset": [0, 1, 0], "lookAt": [0, 1, 0]}]})", "must differ"},
        {R"({"board": {"duration": -1}})", "board.duration: expected seconds"},
        {R"({"board": {"moveEase": "wobbly"}})", "board.moveEase"},
        {R"({"board": {}, "zoom": 2})", "zoom: unknown member"},
    };
    for (const Case& c : cases) {
        auto read = CameraFramings::FromText(c.text, "cameras.json");
        ASSERT_FALSE(read) << c.text;
        EXPECT_NE(read.Error().find(c.error), std::string::npos) << read.Error();
    }
    auto shipped = CameraFramings::FromFile(ContentDirectory() / CameraFramings::RelativePath);
    ASSERT_TRUE(shipped) << shipped.Error();
    EXPECT_FALSE(shipped.Value().framings.empty());
}

// The composed game moves its camera to the menus' framing at home and back to the board's pose,
// the one the board framing fits per platform, once the board shows.
TEST(CameraPlacement, TheHomeScreenHasItsOwnFramingAndTheBoardGetsItsPoseBack) {
    // Locals of the inner block go in reverse order, the loop before the game it refers to, and
    // both before the state is cleared.
    Testing::FreshGameProcessState();
    {
        VarnelGameSettings settings;
        settings.contentDirectory = ContentDirectory();
        auto created = VarnelGame::Create(settings);
        ASSERT_TRUE(created) << created.Error();
        auto game = std::move(created.Value());
        Testing::GameLoop loop(*game);
        // Read before any frame has run, while the camera still has the board's pose; after the
        // first frames it would be on its way to the home framing.
        const glm::vec3 board = game->Game().Camera().Transform().LocalPosition();
        loop.RunFrames(90);
        const glm::vec3 home = game->Game().Camera().Transform().LocalPosition();
        EXPECT_GT(glm::distance(home, board), 1.0f);
        auto* play = game->Ui().TappableButton("ButtonPlay");
        ASSERT_NE(play, nullptr);
        play->Press();
        loop.RunFrames(90);
        EXPECT_LT(glm::distance(game->Game().Camera().Transform().LocalPosition(), board), 1e-3f);
    }
    Testing::ClearGameProcessState();
}

// A coin at rest reaches the attracting magnet in the flight time the magnet's scale is set for,
// drawing closer every frame.
TEST(CoinFlight, TheMagnetBringsACoinToTheBalanceInTheFlightTime) {
    Testing::FreshGameProcessState();
    {
        Engine::Scene scene("coins");
        Engine::GameObject& object = scene.CreateGameObject("Coins");
        Engine::ParticleEmitterSettings settings;
        // The emitter spawns nothing by itself, so the coin given to SetParticles is the only
        // particle.
        settings.rateOverTime = 0.0f;
        settings.playOnAwake = true;
        auto& emitter = object.AddComponent<Engine::ParticleEmitter>(settings);
        Engine::Transform& target = scene.CreateGameObject("Magnet").Transform();
        target.SetPosition({0.0f, 10.0f, 0.0f});
        ParticleMagnets::Magnet pull;
        pull.magnetType = ParticleMagnets::Magnet::MagnetType::Attract;
        pull.magnetTransform = &target;
        pull.distance = EconomyScene::MagnetFalloff;
        // The scale is worked out for a start 10 units away, matching the target's height and the
        // first value of last; change all three together.
        pull.scale = EconomyScene::ScaleFor(10.0f);
        object.AddComponent<ParticleMagnets>(std::vector<ParticleMagnets::Magnet>{pull});
        Engine::Particle coin;
        // The coin has to outlive the measured frames, or GetParticles would no longer return it.
        coin.remainingLifetime = coin.startLifetime = 5.0f;
        emitter.SetParticles(std::span<const Engine::Particle>(&coin, 1));
        Engine::FixedStepFrameClock clock{1.0 / 60.0};
        Engine::FrameLoop loop(clock);
        loop.AddScene(scene);
        float last = 10.0f;
        // Stops at nine tenths of the flight, before the coin arrives: a one-second flight would
        // take about 54 frames. The squared distance falls from 100 to about 10, which leaves a
        // distance near 3.16.
        const int frames = static_cast<int>(EconomyScene::FlightSeconds * 0.9f * 60.0f);
        for (int frame = 0; frame < frames; ++frame) {
            loop.RunFrames(1);
            Engine::Particle now;
            ASSERT_EQ(emitter.GetParticles(std::span<Engine::Particle>(&now, 1)), 1u);
            const float distance = glm::distance(now.position, target.Position());
            EXPECT_LT(distance, last) << "frame " << frame;
            last = distance;
        }
        // |d|² closes linearly: at nine tenths of the flight a tenth of it is left.
        EXPECT_NEAR(last, std::sqrt(10.0f), 0.6f);
        loop.RemoveScene(scene);
    }
    Testing::ClearGameProcessState();
}

}  // namespace
