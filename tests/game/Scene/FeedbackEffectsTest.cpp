/*
 * Checks the feedback given for hits, explosions and bursts, once through real play and otherwise
 * by calling the effects directly. FedSession adds a debris emitter, a combo caption, recorded
 * haptics and a vibration switch to a runtime session, hands them to FeedbackEffects and makes
 * that the spawner's impact listener. Calls made with no frames between them fall in the same
 * instant, which the combo and vibration checks rely on. The first test runs such a session beside
 * a plain one and compares the two frame by frame.
 */
#include "game/Scene/FeedbackEffects.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/backend/Material.h"
#include "engine/ui/Text.h"
#include "framework/Common/Settings/IUserUseVibrationStream.h"
#include "game/Runtime/RuntimeFixture.h"
#include "rx/Subject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace RuntimeTesting;

// Reports itself available and keeps the calls in order, so a test can compare the whole sequence
// and notice an extra vibration as well as a lacking one.
class RecordingHaptics final : public Engine::IHaptics {
public:
    bool IsAvailable() const override { return true; }
    void Play(Engine::HapticFeedback feedback) override { played.push_back(feedback); }
    std::vector<Engine::HapticFeedback> played;
};

// Has no starting value: a subscriber hears nothing until a test pushes true or false through
// subject, which is how the state before any setting is covered.
class VibrationSetting final : public Common::User::IUserUseVibrationStream {
public:
    using IUserUseVibrationStream::Subscribe;
    Rx::Disposable Subscribe(Rx::ObserverPtr<bool> observer) override {
        return subject.Subscribe(std::move(observer));
    }
    Rx::Subject<bool> subject;
};

// A tower of boxes on a barrel in front of the ball: its explosion stops the effects and shakes.
std::shared_ptr<LevelDefinition> Tower() {
    // The barrel's centre is at 0.5 and the boxes' at 1.5 and 2.5, one above the other, so the
    // blast starts beneath them.
    auto platform = SquarePlatform("tower");
    platform->objects.push_back(Place("Barrel", {0.0f, 0.5f, -1.0f}));
    for (float y : {1.5f, 2.5f})
        platform->objects.push_back(Place("Box", {0.0f, y, -1.0f}));
    return platform;
}

// The game's feedback on a runtime session, with everything it can act on.
struct FedSession : RuntimeSession {
    // The member initialisers below run before this body, so haptics and vibration already exist
    // when they are handed over.
    FedSession() {
        Engine::GameObject& caption = Scene().CreateGameObject("Combo");
        comboCaption = &caption.AddComponent<Engine::UI::Text>();
        caption.SetActive(false);
        Engine::ParticleEmitterSettings settings = GameSceneSettings::DefaultEffectSettings();
        FeedbackTargets targets;
        targets.debris = &Scene().CreateGameObject("Debris").AddComponent<Engine::ParticleEmitter>(settings);
        targets.held = {targets.debris, &game->PoufEffect()};
        targets.camera = &game->Camera().Transform();
        targets.comboCaption = comboCaption;
        targets.haptics = haptics;
        effects = &Scene().CreateGameObject("Feedback").AddComponent<FeedbackEffects>(targets);
        effects->FollowVibration(vibration);
        // From here on the spawner reports impacts to the effects by itself, which is what lets a
        // shot in the first test cause a hit stop and a shake.
        Spawner().SetImpactListener(effects);
    }
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::shared_ptr<VibrationSetting> vibration = std::make_shared<VibrationSetting>();
    Engine::UI::Text* comboCaption = nullptr;
    FeedbackEffects* effects = nullptr;
};

// Lists the ball first, then the spawned objects in the spawner's order. Two such lists compare
// exactly, in length and in each coordinate, so a missing object or the smallest drift counts as a
// difference; rotations are not looked at.
std::vector<glm::vec3> Poses(RuntimeSession& session) {
    std::vector<Engine::GameObject*> objects;
    session.Spawner().SpawnedObjects(objects);
    std::vector<glm::vec3> poses{session.Ball().RigidBody()->Position()};
    for (Engine::GameObject* object : objects)
        poses.push_back(object->Transform().Position());
    return poses;
}

TEST(FeedbackEffectsTest, TheHitStopAndTheShakeLeaveTheSimulationAsItIs) {
    RuntimeSession plain;
    FedSession fed;
    // The cast is needed because a braced list in a range-for must have a single element type.
    // Both sessions get the same steps, so the feedback is the only difference between them.
    for (RuntimeSession* session : {&plain, static_cast<RuntimeSession*>(&fed)}) {
        session->Load({Tower()});
        session->Frames(3);
        session->Shoot({0.0f, 14.0f});
    }
    const glm::vec3 cameraRest = fed.game->Camera().Transform().LocalPosition();
    bool stopped = false, shook = false;
    for (int frame = 0; frame < 120; ++frame) {
        plain.Frame();
        fed.Frame();
        // Both effects are short, so they are gathered over the frames; a single look after the
        // loop could find them already over.
        stopped = stopped || fed.effects->HitStopFramesLeft() > 0;
        shook = shook || fed.effects->Shaking();
        ASSERT_EQ(Poses(plain), Poses(fed)) << "frame " << frame;
    }
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(shook);
    // Only the fed session goes on, as poses are no longer compared. The extra frames give the
    // shake time to end, and the camera must then be at its rest position exactly, not just near
    // it.
    fed.Frames(30);
    EXPECT_EQ(fed.game->Camera().Transform().LocalPosition(), cameraRest) << "the camera is back at rest";
    EXPECT_GT(fed.Scene().Find("Debris")->GetComponent<Engine::ParticleEmitter>()->TotalEmitted(), 0);
}

TEST(FeedbackEffectsTest, PiecesGlowWhenTouchedAndBurstIntoDebrisOfTheirColourAndCombos) {
    FedSession fed;
    Engine::Material look;
    look.name = "feedbackPiece";
    look.color = {0.2f, 0.4f, 0.9f, 1.0f};
    // The renderers below refer to the material by its name, and its colour is the one the debris
    // is checked against.
    Engine::MaterialLibrary::Shared().Set(look);
    std::vector<Engine::GameObject*> pieces;
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject& piece = fed.Scene().CreateGameObject("piece");
        piece.AddComponent<Engine::MeshRenderer>("feedbackPiece");
        pieces.push_back(&piece);
    }
    // A block without the property reads as 0, so a glow that was removed and one that faded to 0
    // look the same here.
    auto glow = [](const Engine::GameObject* piece) {
        return piece->GetComponent<Engine::MeshRenderer>()->PropertyBlock().GetFloat("_Emission", 0.0f);
    };
    fed.effects->PieceTouched(*pieces[0], 1.0f);
    EXPECT_EQ(glow(pieces[0]), 1.0f);
    EXPECT_EQ(fed.effects->HitStopFramesLeft(), 0) << "a soft touch does not stop anything";
    // The glow fades instead of switching off: strictly between 0 and 1 after 3 frames, exactly 0
    // after 8.
    fed.Frames(3);
    EXPECT_GT(glow(pieces[0]), 0.0f);
    EXPECT_LT(glow(pieces[0]), 1.0f);
    fed.Frames(5);
    EXPECT_EQ(glow(pieces[0]), 0.0f);
    EXPECT_EQ(fed.effects->Flashing(), 0u);

    auto* debris = fed.Scene().Find("Debris")->GetComponent<Engine::ParticleEmitter>();
    fed.effects->PieceTouched(*pieces[1], 1.0f);
    fed.effects->PieceBursts(*pieces[1], {1.0f, 0.5f, 2.0f}, 1);
    EXPECT_EQ(glow(pieces[1]), 0.0f) << "a bursting piece stops glowing";
    // The exact count also shows that the two touches before it emitted no debris: all of it comes
    // from this one burst.
    ASSERT_EQ(debris->ParticleCount(), static_cast<std::size_t>(FeedbackSettings{}.debrisPerPiece));
    std::vector<Engine::Particle> particles(debris->ParticleCount());
    debris->GetParticles(particles);
    EXPECT_EQ(particles.front().color, look.color);
    EXPECT_FALSE(fed.effects->ComboShown());
    // Together with the burst above, and with no frame in between, these make a combo of three.
    // One burst shows no caption, three do.
    fed.effects->PieceBursts(*pieces[0], {}, 1);
    fed.effects->PieceBursts(*pieces[2], {}, 1);
    EXPECT_EQ(fed.effects->Combo(), 3);
    EXPECT_TRUE(fed.effects->ComboShown());
    // 60 frames outlast both the caption and the combo, so the next burst counts as 1 and not as
    // 4.
    fed.Frames(60);
    EXPECT_FALSE(fed.effects->ComboShown());
    fed.effects->PieceBursts(*pieces[2], {}, 1);
    EXPECT_EQ(fed.effects->Combo(), 1) << "a burst long after starts again";
}

TEST(FeedbackEffectsTest, HitsVibrateOnlyWhileTheSettingIsOnAndNotMoreOftenThanTheGap) {
    FedSession fed;
    Engine::GameObject& piece = fed.Scene().CreateGameObject("piece");
    fed.effects->Exploded({});
    EXPECT_TRUE(fed.haptics->played.empty()) << "off until the setting says otherwise";
    fed.vibration->subject.OnNext(true);
    fed.effects->PieceTouched(piece, 20.0f);
    fed.effects->PieceTouched(piece, 1.0f);  // in the same instant: swallowed
    // Five frames are longer than the gap, so the explosion that follows is played, as the heavy
    // impact after the medium one of the hit at 20.
    fed.Frames(5);
    fed.effects->Exploded({});
    fed.vibration->subject.OnNext(false);
    // Waits out the gap again, so that the silence of the last explosion comes from the setting
    // and not from the gap.
    fed.Frames(5);
    fed.effects->Exploded({});
    EXPECT_EQ(fed.haptics->played,
              (std::vector<Engine::HapticFeedback>{Engine::HapticFeedback::MediumImpact,
                                                   Engine::HapticFeedback::HeavyImpact}));
}

}  // namespace
