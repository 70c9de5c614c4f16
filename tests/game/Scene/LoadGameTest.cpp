/*
 * Drives a LoadGame one Step at a time, or with StepWhileImmediate, against a scripted loading
 * screen, and checks what reaches the screen and the callbacks. SettingsFor points the callbacks
 * at a Recorded owned by the test; the load writes into it and the test reads it back between
 * steps. A test that needs other behaviour changes the settings before handing them to LoadGame.
 * The last cases leave LoadGame aside and check the attribution and quit services through captured
 * log lines.
 */
#include "game/Scene/LoadGame.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/Scene/LoadingServices.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A loading screen whose clips last a given number of frames and whose buttons are pressed by
// the test; it remembers every change of its input receiver.
class ScriptedScreen : public ILoadingScreen {
public:
    // Mutable because the const query IntroPlaying counts it down: with 2 it answers true, true,
    // then false. It goes on below zero, so PlayIntro has to be asked before the polls use the
    // frames up.
    mutable int introFrames = -1;  // -1: no intro clip
    bool consentAnimation = true;
    mutable int consentFrames = 2;
    std::optional<ConsentAnswer> pressed;
    std::vector<bool> inputChanges;
    bool consentShown = false;
    Engine::UI::Image* image = nullptr;

    void SetInputEnabled(bool enabled) override { inputChanges.push_back(enabled); }
    bool PlayIntro() override { return introFrames >= 0; }
    bool IntroPlaying() const override { return introFrames-- > 0; }
    bool HasConsentAnimation() const override { return consentAnimation; }
    void PlayConsent() override { consentShown = true; }
    bool ConsentPlaying() const override { return consentFrames-- > 0; }
    // Hands a press out once: the answer is copied, then cleared, so a later poll gets nothing
    // until the test presses again.
    std::optional<ConsentAnswer> TakeConsentAnswer() override {
        auto answer = pressed;
        pressed.reset();
        return answer;
    }
    void HideConsent() override { consentShown = false; }
    Engine::UI::Image* Progression() override { return image; }

    // The latest change counts, and a receiver that was never switched reads as off.
    bool InputEnabled() const { return !inputChanges.empty() && inputChanges.back(); }
};

// Calls from different callbacks share one list so that their relative order can be checked;
// consent answers and progress have their own lists and do not show up in that order.
struct Recorded {
    std::vector<std::string> calls;
    std::vector<std::pair<bool, bool>> stored;  // (accepted, closed)
    std::vector<float> progress;
};

// The callbacks hold recorded by reference and the settings keep the address of config, so both
// must outlive the LoadGame built from them.
LoadGameSettings SettingsFor(const Common::ApplicationConfig& config, Recorded& recorded, bool askConsent,
                             int stages = 3) {
    LoadGameSettings settings;
    settings.applicationConfig = &config;
    settings.requestFrameRate = [&recorded](int fps) {
        recorded.calls.push_back("fps " + std::to_string(fps));
    };
    settings.startAttribution = [&recorded] { recorded.calls.push_back("attribution"); };
    settings.shouldAskConsent = [askConsent] { return askConsent; };
    settings.setAccepted = [&recorded](bool accepted, bool closed) {
        recorded.stored.emplace_back(accepted, closed);
    };
    settings.askForNotification = [&recorded] { recorded.calls.push_back("notification"); };
    settings.progressChanged = [&recorded](std::size_t, float progress) {
        recorded.progress.push_back(progress);
    };
    // Each stage captures its own i by value and succeeds; three stages record "stage 0" to "stage
    // 2".
    for (int i = 0; i < stages; ++i)
        settings.stages.push_back([&recorded, i] {
            recorded.calls.push_back("stage " + std::to_string(i));
            return true;
        });
    return settings;
}

TEST(LoadGameTest, ReturningPlayerGoesFromTheIntroToTheGameWithoutInput) {
    Common::ApplicationConfig config;
    config.targetFps = 30;
    ScriptedScreen screen;
    screen.introFrames = 2;
    Recorded recorded;
    LoadGame load(screen, SettingsFor(config, recorded, false));
    // The cap makes a load that never ends fail the assertion below instead of hanging the test.
    for (int frame = 0; frame < 20 && !load.Finished(); ++frame)
        load.Step();
    ASSERT_EQ(load.CurrentPhase(), LoadGame::Phase::Done);
    EXPECT_EQ(recorded.calls, (std::vector<std::string>{"fps 30", "attribution", "notification", "stage 0",
                                                        "stage 1", "stage 2"}));
    EXPECT_FALSE(screen.consentShown);
    EXPECT_TRUE(recorded.stored.empty());
    // Exactly one change, to off: without a question, input is never switched on.
    EXPECT_EQ(screen.inputChanges, std::vector<bool>{false});
    EXPECT_EQ(recorded.progress, (std::vector<float>{1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));
}

// closeIsAccepted matters for Close alone: it stores (true, true) when set and (false, true) when
// not, while Accept and Refuse store their own answer with closed false.
struct ConsentCase {
    ConsentAnswer answer;
    bool closeIsAccepted;
    bool storedAccepted;
    bool storedClosed;
};

TEST(LoadGameTest, EachAnswerIsStoredAndInputIsOnOnlyWhileTheQuestionIsOpen) {
    const std::vector<ConsentCase> cases{
        {ConsentAnswer::Accept, true, true, false},  {ConsentAnswer::Refuse, true, false, false},
        {ConsentAnswer::Close, true, true, true},    {ConsentAnswer::Close, false, false, true},
        {ConsentAnswer::Accept, false, true, false},
    };
    // Screen, record and load are built anew for each case, since polling uses up consentFrames
    // and a finished load cannot ask again.
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.answer)) +
                     (c.closeIsAccepted ? " close-accepts" : " close-refuses"));
        Common::ApplicationConfig config;
        config.gdprCloseIsAccepted = c.closeIsAccepted;
        ScriptedScreen screen;
        Recorded recorded;
        LoadGame load(screen, SettingsFor(config, recorded, true));
        // With no intro clip, the first step already opens the consent panel.
        load.Step();
        EXPECT_TRUE(screen.consentShown);
        EXPECT_FALSE(screen.InputEnabled()) << "no input while the panel animates in";
        // Five steps outlast the two-frame animation; with no button pressed the load then stays
        // at the question.
        for (int frame = 0; frame < 5; ++frame)
            load.Step();
        ASSERT_EQ(load.CurrentPhase(), LoadGame::Phase::ConsentQuestion);
        EXPECT_TRUE(screen.InputEnabled());
        EXPECT_TRUE(recorded.stored.empty());
        screen.pressed = c.answer;
        // One step takes the answer, stores it once, hides the panel and turns input off.
        load.Step();
        EXPECT_FALSE(screen.InputEnabled());
        EXPECT_FALSE(screen.consentShown);
        EXPECT_EQ(recorded.stored, (std::vector<std::pair<bool, bool>>{{c.storedAccepted, c.storedClosed}}));
        EXPECT_TRUE(load.StepWhileImmediate());
        EXPECT_EQ(recorded.calls.back(), "stage 2");
    }
}

TEST(LoadGameTest, WithoutAConsentAnimationTheQuestionIsNeverAsked) {
    Common::ApplicationConfig config;
    ScriptedScreen screen;
    screen.consentAnimation = false;
    Recorded recorded;
    bool asked = false;
    auto settings = SettingsFor(config, recorded, true);
    // The assignment records the call and also answers true, so the missing animation alone keeps
    // the question closed.
    settings.shouldAskConsent = [&asked] { return asked = true; };
    LoadGame load(screen, std::move(settings));
    EXPECT_TRUE(load.StepWhileImmediate());
    EXPECT_FALSE(asked) << "asking stores consent for an older install; it must not run for nothing";
    EXPECT_FALSE(screen.consentShown);
}

TEST(LoadGameTest, ProgressFillsOnlyAFilledImage) {
    for (const auto type : {Engine::UI::Image::Type::Filled, Engine::UI::Image::Type::Simple}) {
        Common::ApplicationConfig config;
        ScriptedScreen screen;
        Engine::UI::Image image;
        image.SetImageType(type);
        image.SetFillAmount(0.0f);
        screen.image = &image;
        Recorded recorded;
        // Four stages make the bar easy to follow: after stages 0 and 1 it stands at 2/4 = 0.5,
        // and at the end at 1. A Simple image must keep the 0 set above.
        LoadGame load(screen, SettingsFor(config, recorded, false, 4));
        load.Step();  // the start and the notification
        load.Step();  // stage 0
        load.Step();  // stage 1
        const bool filled = type == Engine::UI::Image::Type::Filled;
        EXPECT_FLOAT_EQ(image.FillAmount(), filled ? 0.5f : 0.0f);
        EXPECT_TRUE(load.StepWhileImmediate());
        EXPECT_FLOAT_EQ(image.FillAmount(), filled ? 1.0f : 0.0f);
    }
}

TEST(LoadGameTest, AFailingStageEndsTheLoadThere) {
    Common::ApplicationConfig config;
    ScriptedScreen screen;
    Recorded recorded;
    auto settings = SettingsFor(config, recorded, false, 1);
    // Placed ahead of the recording stage, so a load that went on after the failure would leave
    // "stage 0" as the last call.
    settings.stages.insert(settings.stages.begin(), [] { return false; });
    LoadGame load(screen, std::move(settings));
    // True means that the load has ended, not that it succeeded; Failed tells the two apart.
    EXPECT_TRUE(load.StepWhileImmediate());
    EXPECT_TRUE(load.Failed());
    EXPECT_EQ(recorded.calls.back(), "notification") << "no stage runs after the failing one";
}

}  // namespace

namespace {

// Stages that cost a given time on a clock the test moves: a frame runs stages while the frame's
// stages so far took less than the budget, at least one, and each still fills the bar.
TEST(LoadGameTest, AFrameRunsTheStagesThatFitInItsBudget) {
    struct Case {
        double budget;
        double stageCost;
        std::vector<int> stagesPerFrame;
    };
    const Case cases[] = {
        {0.0, 0.001, {1, 1, 1, 1, 1, 1}},    // no budget: one a frame
        {0.010, 0.004, {3, 3}},              // 0, 4, 8 ms in: a third starts, a fourth does not
        {0.010, 0.030, {1, 1, 1, 1, 1, 1}},  // a slow stage still runs, alone
        {1.0, 0.001, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("budget " + std::to_string(c.budget) + " cost " + std::to_string(c.stageCost));
        Common::ApplicationConfig config;
        ScriptedScreen screen;
        screen.consentAnimation = false;
        Recorded recorded;
        // Only the stages move this clock, so the counts do not depend on the speed of the
        // machine.
        double clock = 0.0;
        LoadGameSettings settings = SettingsFor(config, recorded, false, 6);
        // Wraps each stage in one that first advances the clock by its cost. The inner stage is
        // copied into the capture before the assignment replaces it.
        for (LoadingStage& stage : settings.stages)
            stage = [inner = stage, &clock, cost = c.stageCost] {
                clock += cost;
                return inner();
            };
        settings.stageBudget = c.budget;
        settings.now = [&clock] { return clock; };
        LoadGame load(screen, std::move(settings));
        load.Step();  // to the load
        std::vector<int> perFrame;
        while (!load.Finished()) {
            // Progress is reported once per stage, so the growth of this list is the number of
            // stages the frame ran.
            const std::size_t before = recorded.progress.size();
            load.Step();
            perFrame.push_back(static_cast<int>(recorded.progress.size() - before));
        }
        EXPECT_EQ(load.CurrentPhase(), LoadGame::Phase::Done);
        EXPECT_EQ(perFrame, c.stagesPerFrame);
        EXPECT_EQ(recorded.progress.size(), 6u);
    }
}

TEST(LoadingServicesTest, AttributionRecordsItsStartButNeverTheSignatureValues) {
    Common::ApplicationConfig config;
    config.attributionToken = "tok3n";
    config.useAttributionSignature = true;
    config.secretId = 918273645;
    config.info1 = 5550001;
    config.info4 = 5550004;
    // Capturing starts before Start is called, so that anything it logs is searched for the values
    // below.
    Testing::LogCapture log;
    DesktopAttribution attribution;
    attribution.Start(config);
    ASSERT_TRUE(attribution.Started());
    EXPECT_EQ(attribution.Started()->token, "tok3n");
    EXPECT_EQ(attribution.Started()->environment, "production");
    EXPECT_TRUE(attribution.Started()->signatureUsed);
    EXPECT_FALSE(attribution.Started()->launchDeferredDeepLinks);
    for (const char* secret : {"918273645", "5550001", "5550004"})
        EXPECT_FALSE(log.ContainsSubstring(secret)) << secret;
}

TEST(LoadingServicesTest, QuitClosesWhereThePlatformAllowsItAndOnlyWarnsElsewhere) {
    Testing::LogCapture log;
    int closed = 0;
    QuitGame("Desktop", [&closed] { ++closed; }).Quit();
    EXPECT_EQ(closed, 1);
    // Checked before the second Quit, whose warning goes to the same capture.
    EXPECT_FALSE(log.ContainsSubstring("does not allow quit"));
    // With no close action, Quit logs a warning naming the platform instead.
    QuitGame("Headless", nullptr).Quit();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Platform does not allow quit Headless"));
}

}  // namespace
