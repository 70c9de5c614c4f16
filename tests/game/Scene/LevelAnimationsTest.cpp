/*
 * Plays strikes, a bonus platform and a missed shot on the simulated game and checks which
 * celebration appears, when it hides and where its particles burst. The fixture loads texts and
 * clips from the content directory, builds both animations on a canvas and gives them to the
 * spawner, the strike one inside a counter. The play tests then load a platform, shoot if they
 * need to and step frames before reading captions, emitters and the counter. The language is
 * global state, so the fixture both starts and ends on English.
 */
#include "game/Scene/LevelAnimations.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/Localization/LocalizationManager.h"
#include "game/Runtime/ClipAnimation.h"
#include "game/Runtime/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace RuntimeTesting;

std::filesystem::path ContentDirectory() {
    // The build has to define this macro as a path, or the tests do not compile.
    return std::filesystem::path(VARNEL_CONTENT_DIR);
}

// The runtime on real physics with the game's own celebrations: the authored clips and texts of
// the content, on a board canvas of the test's own.
class LevelAnimationsTest : public RuntimeFixture {
protected:
    LevelAnimationsTest() {
        auto& localization = Localization::LocalizationManager::Instance();
        localization.LoadDirectory(ContentDirectory() / "localization");
        localization.SetCurrentLanguageCode("en");
        auto loaded = Engine::AnimationClip::Load(ContentDirectory() / "ui/layout/animations.json");
        // A constructor cannot use ASSERT, which returns from the function, so a failed load is
        // reported here and the set-up goes on with an empty clip list.
        EXPECT_TRUE(loaded) << loaded.Error();
        std::vector<std::shared_ptr<const Engine::AnimationClip>> clips;
        if (loaded)
            clips = loaded.Value();
        Engine::GameObject& board = Engine::UI::CreateCanvas(Scene(), "Gameboard");
        built = LevelAnimations::Build(*game, board, clips);
        // The counter wraps the real strike, so plays are counted and still shown. The spawner
        // below is given the wrapper and not built.strike; the bonus animation goes in directly
        // and is not counted.
        strikes->SetInner(built.strike);
        Spawner().Init(flow, flow, flow, users, endGameFlow, flow, flow,
                       Di::OptionalId<"StrikeAnimation", IPlayableAnimation>(strikes),
                       Di::OptionalId<"BonusAnimation", IPlayableAnimation>(built.bonus),
                       Di::Optional<ICrashReporter>(flow));
    }
    // The manager is a singleton that outlives the test, and a test may leave it in another
    // language.
    ~LevelAnimationsTest() override {
        Localization::LocalizationManager::Instance().SetCurrentLanguageCode("en");
    }

    // An active caption can still be invisible when its colour is fully transparent, so the alpha
    // counts as well.
    static bool Shows(const Engine::UI::Text* caption) {
        return caption != nullptr && caption->GameObject().ActiveInHierarchy() && caption->Color().a > 0.0f;
    }
    // Frames of game time, 0.02 s each.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    LevelAnimations::Built built;
    std::shared_ptr<CountingAnimation> strikes = std::make_shared<CountingAnimation>();
};

TEST_F(LevelAnimationsTest, AStrikeShowsItsCaptionAndBurstsAroundThePlatformThenTheCaptionHides) {
    auto platform = SquarePlatform();
    platform->objects.push_back(Place("Box", {0.0f, 0.5f, 0.0f}));
    Load({platform});
    Frames(5);
    ASSERT_FALSE(built.strikeCaption->GameObject().ActiveInHierarchy());  // hidden until a strike

    Shoot({0.0f, 10.0f});
    // FramesUntil returns the frames it waited, and the limit of 300 stands for a condition that
    // was not met, so the assertion doubles as a timeout.
    ASSERT_LT(FramesUntil([&] { return Spawner().Won(); }, 300), 300);
    EXPECT_EQ(strikes->Plays(), 1);  // still counted
    // Checked as soon as the win is seen, so the times below count from here: 0.4 s is 20 frames
    // in, and the later 1.0 s brings it to 70 frames, or 1.4 s.
    ASSERT_TRUE(built.strike->IsPlaying());
    Seconds(0.4f);  // mid-animation: popped in and readable
    EXPECT_TRUE(Shows(built.strikeCaption));
    EXPECT_EQ(built.strikeCaption->GetText(), "Strike!");
    EXPECT_FALSE(built.bonusCaption->GameObject().ActiveInHierarchy());
    // Exactly one emission, so a burst repeated during the clip would fail; the assertion also
    // guards the [0] below.
    ASSERT_EQ(built.strikeBurst->Emissions().size(), 1u);
    EXPECT_EQ(built.strikeBurst->Emissions()[0].count, LevelAnimations::StrikeBurstCount);
    EXPECT_EQ(built.strikeBurst->Emissions()[0].position, game->CameraCenter().Position());

    Seconds(1.0f);  // past the clip's end
    EXPECT_FALSE(built.strike->IsPlaying());
    EXPECT_FALSE(built.strikeCaption->GameObject().ActiveInHierarchy());
    EXPECT_EQ(built.bonusBurst->Emissions().size(), 0u);
}

TEST_F(LevelAnimationsTest, ABonusPlatformShowsItsCaptionInThePlayersLanguageAndGlowsAsItSpawns) {
    // Switched before Load, because the caption takes its text as it shows and the bonus animation
    // is already playing when Load returns.
    Localization::LocalizationManager::Instance().SetCurrentLanguageCode("fr");
    Load({SquarePlatform("bonus")});  // no level objects: a bonus platform
    ASSERT_TRUE(built.bonus->IsPlaying());
    Seconds(0.5f);
    EXPECT_TRUE(Shows(built.bonusCaption));
    EXPECT_EQ(built.bonusCaption->GetText(), "Niveau bonus");
    ASSERT_EQ(built.bonusBurst->Emissions().size(), 1u);
    EXPECT_EQ(built.bonusBurst->Emissions()[0].count, LevelAnimations::BonusBurstCount);
    EXPECT_EQ(built.bonusBurst->Emissions()[0].position, game->CameraCenter().Position());
    // A platform without objects has nothing to knock down, yet it must not pass for a strike.
    EXPECT_EQ(strikes->Plays(), 0);

    // 0.5 s and 1.3 s come to 90 frames, 1.8 s after loading, by which time the caption has to be
    // hidden again.
    Seconds(1.3f);
    EXPECT_FALSE(built.bonusCaption->GameObject().ActiveInHierarchy());
}

// The captions keep to one line inside their place in every language the game ships.
TEST_F(LevelAnimationsTest, TheCaptionsFitOnOneLineInEveryLanguage) {
    auto& localization = Localization::LocalizationManager::Instance();
    // The languages are listed by hand, so a further one is covered only once it is added here.
    for (const char* language : {"en", "fr", "de", "es", "it", "pt"}) {
        localization.SetCurrentLanguageCode(language);
        for (Engine::UI::Text* caption : {built.strikeCaption, built.bonusCaption}) {
            caption->GameObject().SetActive(true);  // its text is written as it shows
            SCOPED_TRACE(std::string(language) + ": " + caption->GetText());
            EXPECT_FALSE(caption->GetText().empty());
            const Engine::UI::TextLayout& layout = caption->Layout();
            const Engine::Rect rect = caption->GetComponent<Engine::UI::RectTransform>()->GetRect();
            // A caption that wraps fails here, before lines[0] is read; the width check then
            // allows half a unit over the rectangle.
            ASSERT_EQ(layout.lines.size(), 1u);
            EXPECT_LE(layout.lines[0].width, rect.width + 0.5f);
            // Hidden again so that activating it in the next round writes the text anew in the
            // next language.
            caption->GameObject().SetActive(false);
        }
    }
}

TEST_F(LevelAnimationsTest, ABallShotOffThePlatformBurstsWhereItLeavesWithoutACelebration) {
    auto platform = SquarePlatform();
    platform->objects.push_back(Place("Box", {0.0f, 0.5f, 0.0f}));
    Load({platform});
    Frames(5);
    Shoot({-20.0f, 0.0f});  // straight to the side, off the edge
    // The burst itself is the sign that the ball has left, so the wait ends on the first emission.
    ASSERT_LT(FramesUntil([&] { return !game->BallPoufEffect().Emissions().empty(); }, 300), 300);
    const Engine::ParticleEmission& burst = game->BallPoufEffect().Emissions()[0];
    // The shot goes towards negative x, so the burst has to lie well to that side; one at the
    // platform's centre would fail.
    EXPECT_LT(burst.position.x, -10.0f);  // at the edge it crossed, beside the start
    EXPECT_GT(burst.count, 0);
    // A celebration could start a little after the ball is lost, so 25 more frames pass before its
    // absence is checked.
    Seconds(0.5f);
    EXPECT_EQ(strikes->Plays(), 0);
    EXPECT_FALSE(built.strikeCaption->GameObject().ActiveInHierarchy());
    EXPECT_TRUE(built.strikeBurst->Emissions().empty());
}

}  // namespace
