/*
 * Puts credit, bonus, hint and progress displays on a scene and checks the text or state they end
 * up showing. The fixture binds hand-pushed streams into a container and makes a user with 10
 * credits, which a test logs in when it wants a balance shown. Components are built on an inactive
 * object, injected and then activated, so they start with their dependencies in place. A test then
 * pushes a value or moves the balance, runs frames where the display depends on time, and reads
 * the result back.
 */
#include "UserSandbox.h"
#include "di/Container.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Ads/IAdParametersConfigStream.h"
#include "framework/Common/Rx/Presentation/ProgressBarBehaviour.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "framework/Common/Settings/ILanguageSelectionStream.h"
#include "framework/Common/User/Presentation/CreditAmountBehaviours.h"
#include "framework/Common/User/Presentation/RewardedBonusTmp.h"
#include "framework/Common/User/Presentation/TMPCreditCountBehaviour.h"
#include "framework/Common/User/Presentation/UseHintButtonBehaviour.h"
#include "framework/Common/User/Presentation/UserCreditsRewardProgressBarBehaviour.h"
#include "framework/Common/User/UserLoggedStream.h"
#include "rx/FrameScheduler.h"

#include <gtest/gtest.h>

namespace {

using Common::User::CreditMovementReason;
using Common::User::User;

template <class T, class I>
class Pushed : public Common::Rx::SubjectStream<T>, public I {
public:
    using Common::Rx::SubjectStream<T>::Subscribe;
};

// The progression contract can be written as well as read, so it needs more than Pushed gives.
// Progress forwards to OnNext, so a value sent through the contract reaches the same subscribers
// as one the test pushes directly.
class ProgressStream : public Common::Rx::SubjectStream<std::int32_t>,
                       public Common::User::IUserProgressStream {
public:
    using Common::Rx::SubjectStream<std::int32_t>::Subscribe;
    void Progress(std::int32_t progression) override { OnNext(progression); }
};

// Economy displays on a live scene, injected from a container, with a logged user whose balance
// the test moves; frames run the scene and the reactive scheduler together.
class CreditPresentationTest : public Testing::UserSandbox {
protected:
    CreditPresentationTest() {
        // Time, screen and frame scheduler are process-wide, so they are cleared before anything
        // is built on them; otherwise the clock or pending work of an earlier test would carry
        // over.
        Engine::Time::Reset();
        Engine::Screen::Reset();
        ::Rx::FrameScheduler::Instance().Reset();
        container.Bind<Common::User::IUserLoggedStream>().FromInstance(logged);
        container.Bind<Common::User::ICreditsRewardConfigStream>().FromInstance(rewardConfigs);
        container.Bind<Common::User::IHintConfigStream>().FromInstance(hintConfigs);
        container.Bind<Common::User::IHintAvailableStream>().FromInstance(hintAvailable);
        container.Bind<Common::User::IUserProgressStream>().FromInstance(progress);
        container.Bind<Ads::IAdParametersConfigStream>().FromInstance(adParameters);
        container.Bind<Common::User::ILanguageSelectionStream>().FromInstance(languages);
        // The bindings above must be in place before the container starts. A constructor cannot
        // use the ASSERT macros, because they return from the function, so a failure here is
        // recorded and the test body still runs.
        EXPECT_TRUE(container.Start());
        config.startingCredits = 10;
        // Made here but not logged in: each test decides when the displays learn of the user. The
        // 10 starting credits are the base of the balances expected below.
        user = std::make_shared<User>(config, clock);
    }
    ~CreditPresentationTest() override {
        // Members are destroyed in reverse order of declaration, which would leave the scene until
        // last. Dropping it first lets the components go while the container and the streams they
        // were injected with still exist.
        scene.reset();
        ::Rx::FrameScheduler::Instance().Reset();
        Engine::Time::Reset();
    }

    // Builds one display in a fixed order: inactive object, Text, component, injection,
    // activation. Activating before the injection would start the component without its streams.
    // The returned reference belongs to the scene, and displays added earlier stay there and keep
    // running.
    template <class C, class... Args>
    C& Add(Args&&... args) {
        Engine::GameObject& object = scene->CreateGameObject("display");
        object.SetActive(false);
        // Shown follows the newest display: each call points text at the new object's Text.
        text = &object.AddComponent<Engine::UI::Text>();
        C& component = object.AddComponent<C>(std::forward<Args>(args)...);
        EXPECT_TRUE(container.Inject(component));
        object.SetActive(true);
        return component;
    }
    // One frame of 0.1 s. Time moves first so that the scene and the scheduler read the new value,
    // and each scheduler phase runs right after the matching scene phase. A count-up of 0.5 s
    // therefore takes five frames.
    void Frame() {
        _now += 0.1;
        Engine::Time::BeginFrame(0.1, _now);
        scene->Update();
        ::Rx::FrameScheduler::Instance().RunUpdate();
        scene->LateUpdate();
        ::Rx::FrameScheduler::Instance().RunLateUpdate();
    }
    // Needs an earlier Add, since text is null until then.
    std::string Shown() const { return text->GetText(); }

    std::unique_ptr<Engine::Scene> scene = std::make_unique<Engine::Scene>("economy");
    Di::Container container;
    std::shared_ptr<Common::User::UserLoggedStream> logged =
        std::make_shared<Common::User::UserLoggedStream>();
    std::shared_ptr<Pushed<Common::User::CreditsRewardConfig, Common::User::ICreditsRewardConfigStream>>
        rewardConfigs = std::make_shared<
            Pushed<Common::User::CreditsRewardConfig, Common::User::ICreditsRewardConfigStream>>();
    std::shared_ptr<Pushed<Common::User::HintConfig, Common::User::IHintConfigStream>> hintConfigs =
        std::make_shared<Pushed<Common::User::HintConfig, Common::User::IHintConfigStream>>();
    std::shared_ptr<Pushed<bool, Common::User::IHintAvailableStream>> hintAvailable =
        std::make_shared<Pushed<bool, Common::User::IHintAvailableStream>>();
    std::shared_ptr<ProgressStream> progress = std::make_shared<ProgressStream>();
    std::shared_ptr<Pushed<Ads::AdParametersConfig, Ads::IAdParametersConfigStream>> adParameters =
        std::make_shared<Pushed<Ads::AdParametersConfig, Ads::IAdParametersConfigStream>>();
    std::shared_ptr<Pushed<std::string, Common::User::ILanguageSelectionStream>> languages =
        std::make_shared<Pushed<std::string, Common::User::ILanguageSelectionStream>>();
    std::shared_ptr<User> user;
    Engine::UI::Text* text = nullptr;

private:
    double _now = 0.0;
};

// The percent is set from outside here, as an animation would do it. A gain whose reason is in the
// filter counts up with that percent, while one outside the filter is shown in full at the next
// frame.
TEST_F(CreditPresentationTest, AFilteredGainCountsUpAsThePercentRisesAndSettlesOnTheBalance) {
    Common::User::TMPCreditCountBehaviour::Settings settings;
    settings.useAnimation = true;
    settings.useFilterReason = true;
    settings.filterReason = CreditMovementReason::DailyBonus | CreditMovementReason::RewardedVideo;
    auto& count = Add<Common::User::TMPCreditCountBehaviour>(settings);
    logged->Log(user);
    EXPECT_EQ(Shown(), "");  // nothing before the first frame's reading
    Frame();
    EXPECT_EQ(Shown(), "10");

    user->DailyBonusReceived(5);
    // The gain alone leaves the percent at 0, so the old balance stays on screen until the percent
    // is raised.
    EXPECT_EQ(count.ApplyNextPercent(), 0.0f);
    // The gain runs from 10 to 15 and fractions are cut: 0.5 gives 12.5, shown as 12, and 0.8
    // gives 14.
    const std::pair<float, const char*> steps[] = {{0.0f, "10"}, {0.5f, "12"}, {0.8f, "14"}, {1.0f, "15"}};
    for (const auto& [percent, shown] : steps) {
        count.SetApplyNextPercent(percent);
        Frame();
        EXPECT_EQ(Shown(), shown) << percent;
    }
    // Settled: the next unfiltered movement starts from the balance and jumps.
    user->CreditRewardReceived(3);
    Frame();
    EXPECT_EQ(Shown(), "18");
}

// With countUpSeconds set, the display raises the percent by itself as frames pass. A second gain
// during the count moves the end but keeps the start at 10.
TEST_F(CreditPresentationTest, GainsDuringACountUpKeepItsStartAndASelfDrivenPercentReachesTheEnd) {
    Common::User::TMPCreditCountBehaviour::Settings settings;
    settings.useAnimation = true;
    settings.countUpSeconds = 0.5f;
    Add<Common::User::TMPCreditCountBehaviour>(settings);
    logged->Log(user);
    Frame();
    user->DailyBonusReceived(5);
    Frame();
    EXPECT_EQ(Shown(), "11");     // a fifth of the way after 0.1 s of 0.5
    user->DailyBonusReceived(5);  // the count-up now runs from 10 to 20, from its start again
    // Eight frames are 0.8 s, longer than the 0.5 s count, so this also shows that the count stops
    // at 20 and does not run past it.
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_EQ(Shown(), "20");
}

// No frame is run: with the default settings the text changes inside the call that logs the user
// or moves the balance.
TEST_F(CreditPresentationTest, WithoutAnimationTheBalanceFollowsEveryMovement) {
    Add<Common::User::TMPCreditCountBehaviour>();
    logged->Log(user);
    EXPECT_EQ(Shown(), "10");
    user->DailyBonusReceived(7);
    EXPECT_EQ(Shown(), "17");
}

// These displays show the gain itself, not the balance, and work here without a logged user. A
// gain of 5 with multiplier 2 and sprite 2 reads "10<sprite=2>"; a sprite index of -1 leaves the
// tag out.
TEST_F(CreditPresentationTest, GainAmountsShowTheMultipliedAmountWithTheirIcon) {
    struct Case {
        int sprite;
        int multiplier;
        const char* shown;
    };
    for (const Case& c : {Case{2, 1, "5<sprite=2>"}, Case{2, 2, "10<sprite=2>"}, Case{-1, 1, "5"}}) {
        Common::User::TMPCreditBonusAmountBehaviour::Settings settings;
        settings.spriteIndex = c.sprite;
        settings.multiplier = c.multiplier;
        settings.filter = CreditMovementReason::DailyBonus;
        Add<Common::User::TMPCreditBonusAmountBehaviour>(settings);
        user->CreditRewardReceived(9);  // not in the filter
        EXPECT_EQ(Shown(), "");
        user->DailyBonusReceived(5);
        EXPECT_EQ(Shown(), c.shown) << c.sprite << " x" << c.multiplier;
    }
}

// With a cycle of 5, progression 7 is 2 steps into its cycle, so the bar shows 2/5 = 0.4.
// Progression 10 has just completed a cycle: the plain bar is back at 0, while the animated one
// ends full at 1.
TEST_F(CreditPresentationTest, TheRewardProgressBarShowsTheShareOfTheCurrentCycle) {
    struct Case {
        bool animate;
        int progression;
        float shown;
    };
    for (const Case& c : {Case{false, 7, 0.4f}, Case{false, 10, 0.0f}, Case{true, 10, 1.0f}}) {
        Engine::GameObject& object = scene->CreateGameObject("bar");
        object.SetActive(false);
        auto& bar = object.AddComponent<Common::UI::ProgressBarBehaviour>();
        auto& behaviour = object.AddComponent<Common::UI::UserCreditsRewardProgressBarBehaviour>(
            Common::UI::UserCreditsRewardProgressBarBehaviour::Settings{c.animate, true});
        EXPECT_TRUE(container.Inject(behaviour));
        object.SetActive(true);
        rewardConfigs->OnNext({5, 20});
        progress->OnNext(c.progression);
        // An animated bar moves with the ratio it is given, so the test sets the end ratio and
        // runs a frame before reading.
        if (c.animate) {
            behaviour.SetProgressRatio(1.0f);
            Frame();
        }
        EXPECT_NEAR(bar.Progression(), c.shown, 1e-6) << c.progression;
    }
    auto& hidden = Add<Common::UI::UserCreditsRewardProgressBarBehaviour>();
    // A cycle length of 0 has no share to show, so the behaviour deactivates its own object.
    rewardConfigs->OnNext({0, 20});
    progress->OnNext(3);
    EXPECT_FALSE(hidden.GameObject().ActiveSelf());
}

TEST_F(CreditPresentationTest, TheRewardedBonusAndTheHintCost) {
    Add<Common::User::RewardedBonusTmp>(false);
    Ads::AdParametersConfig parameters;
    parameters.rewardedConfig.bonus = 20;
    adParameters->OnNext(parameters);
    EXPECT_EQ(Shown(), "+20");
    Add<Common::User::RewardedBonusTmp>(true);
    // Pushed again for the second display, whose Text is the one Shown now reads.
    adParameters->OnNext(parameters);
    EXPECT_EQ(Shown(), "+20 <sprite index=1>");

    Add<Common::User::TMPHintCostBehaviour>();
    hintConfigs->OnNext({15});
    EXPECT_EQ(Shown(), "15");
}

TEST_F(CreditPresentationTest,
       TheUseHintButtonIsUsableExactlyWhenTheBalanceCoversTheCostAndAHintIsAvailable) {
    // Built by hand because Add supplies a Text and this behaviour works on a Button. The order is
    // the same: inject while inactive, then activate.
    Engine::GameObject& object = scene->CreateGameObject("hint");
    object.SetActive(false);
    auto& button = object.AddComponent<Engine::UI::Button>();
    auto& behaviour = object.AddComponent<Common::User::UseHintButtonBehaviour>();
    EXPECT_TRUE(container.Inject(behaviour));
    object.SetActive(true);
    logged->Log(user);
    hintConfigs->OnNext({12});
    hintAvailable->OnNext(true);
    EXPECT_FALSE(button.Interactable());  // 10 < 12
    user->DailyBonusReceived(2);
    EXPECT_TRUE(button.Interactable());  // equal is enough
    hintAvailable->OnNext(false);
    EXPECT_FALSE(button.Interactable());
}

}  // namespace
