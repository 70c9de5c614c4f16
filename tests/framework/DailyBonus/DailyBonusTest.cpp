/*
 * Runs the daily bonus through its whole cycle: waiting, offer, popup, grant and the optional
 * video that pays the bonus again. Launch builds a new container over the same preferences, clock
 * and user, so a test can restart the game in the middle of a wait. Time has two sources, a fake
 * wall clock that decides when a bonus is due and frames that let the running code notice it. A
 * test moves both, presents the popup by hand, and reads the recorded offers, grants, video
 * requests and credits.
 */
#include "di/Container.h"
#include "engine/core/ApplicationFocus.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"
#include "framework/Advertising/RewardedController.h"
#include "framework/Advertising/RewardedWantToShowStream.h"
#include "framework/Common/Config/ApplicationConfig.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "framework/Common/User/User.h"
#include "framework/DailyBonus/DailyBonusBehaviours.h"
#include "framework/DailyBonus/DailyBonusController.h"
#include "framework/DailyBonus/DailyBonusInstaller.h"
#include "framework/DailyBonus/DailyBonusRewardedButton.h"
#include "framework/Localization/LocalizationManager.h"
#include "framework/Popups/IPopupStreams.h"
#include "rx/FrameScheduler.h"
#include "rx/ReplaySubject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

using DailyBonus::DailyBonusAvailable;
using DailyBonus::DailyBonusAvailableData;
using DailyBonus::DailyBonusConfig;
using DailyBonus::DailyBonusState;

// Serves the event-like contracts, such as a popup reaching the screen or a video ending, which
// the tests fire through the inherited OnNext.
template <class Interface, class T>
class FakeStream : public Common::Rx::SubjectStream<T>, public Interface {
public:
    using Common::Rx::SubjectStream<T>::Subscribe;
};

// A stream contract fed by hand that replays its latest value, as the configuration and the
// logged user do.
template <class Interface, class T>
class LatestStream : public Interface {
public:
    using Interface::Subscribe;
    ::Rx::Disposable Subscribe(::Rx::ObserverPtr<T> observer) override {
        // The subject keeps one value, so a component that subscribes after Launch has pushed the
        // configuration and the user still receives the latest of each, and no older ones.
        return _subject.Subscribe(std::move(observer));
    }
    void OnNext(const T& value) { _subject.OnNext(value); }

private:
    ::Rx::ReplaySubject<T> _subject{1};
};

// Records what the bonus puts in the queue; an equal entry already waiting is ignored, as the
// real queue does.
class RecordingQueue : public Common::Rx::SubjectStream<std::vector<Popups::PopupData>>,
                       public Popups::IPopupWaitingQueueStream {
public:
    using Common::Rx::SubjectStream<std::vector<Popups::PopupData>>::Subscribe;
    // The counter goes up even when the entry is already waiting, so a test can tell a repeated
    // offer from a second entry. The list is published in both cases.
    void Add(Popups::PopupData data) override {
        ++adds;
        if (std::find(waiting.begin(), waiting.end(), data) == waiting.end())
            waiting.push_back(data);
        OnNext(waiting);
    }
    // Takes out one matching entry and publishes the shorter list. When nothing matches it returns
    // false and publishes nothing.
    bool Consume(Popups::PopupData data) override {
        auto it = std::find(waiting.begin(), waiting.end(), data);
        if (it == waiting.end())
            return false;
        waiting.erase(it);
        OnNext(waiting);
        return true;
    }
    std::vector<Popups::PopupData> waiting;
    int adds = 0;
};

// The same value is bound for the controller in Launch, so what the controller queues and what
// Present announces compare equal.
const Popups::PopupData BonusPopup{"DailyBonus", 0, 0, 1, true};

DailyBonusConfig Config(int minutes, std::vector<std::int32_t> amounts) {
    return DailyBonusConfig{minutes, std::move(amounts)};
}

// The daily bonus as the scene composes it, over a fake wall clock, a hand-fed popup queue and
// hand-fed video outcomes; the rewarded controller pays watched videos.
class DailyBonusTest : public ::testing::Test {
protected:
    // These services are process-wide and would otherwise carry frames, focus, preferences or
    // storage over from an earlier test.
    void SetUp() override {
        Engine::Time::Reset();
        ::Rx::FrameScheduler::Instance().Reset();
        Engine::MainThreadDispatcher::Instance().Clear();
        Engine::ApplicationFocus::Instance().Reset();
        Common::PlayerPrefsStream::GetInstance().Reset();
        Common::DataStorage::Reset();
    }
    void TearDown() override {
        // The button belongs to the scene, so the pointer is cleared along with it. The scene goes
        // before the container because its components hold dependencies injected from there.
        button = nullptr;
        scene.reset();
        container.reset();
        ::Rx::FrameScheduler::Instance().Reset();
        Engine::ApplicationFocus::Instance().Reset();
        Common::PlayerPrefsStream::GetInstance().Reset();
        Localization::LocalizationManager::Instance().Reset();
        Engine::Time::Reset();
    }

    // A launch: a new container over the stored preferences, the configuration and the user.
    void Launch(const DailyBonusConfig& config) {
        // Components of the previous launch must be gone before their container is replaced on the
        // next lines. The null button makes Button build a new one against the new container.
        button = nullptr;
        scene.reset();
        container = std::make_unique<Di::Container>();
        configs = std::make_shared<LatestStream<DailyBonus::IDailyBonusConfigStream, DailyBonusConfig>>();
        logged = std::make_shared<
            LatestStream<Common::User::IUserLoggedStream, std::shared_ptr<Common::User::User>>>();
        queue = std::make_shared<RecordingQueue>();
        presenting = std::make_shared<FakeStream<Popups::IPresentingPopupStream, Popups::PopupData>>();
        ended = std::make_shared<FakeStream<Ads::IRewardedEndedStream, Ads::AdRewardData>>();
        requests = std::make_shared<Ads::RewardedWantToShowStream>();
        views =
            std::make_shared<FakeStream<::ViewManager::IViewChangedStream, ::ViewManager::ViewChangeData>>();
        container->Bind<::Rx::CompositeDisposable>().FromInstance(
            std::make_shared<::Rx::CompositeDisposable>());
        container->Bind<Engine::IWallClock>().FromInstance(
            std::static_pointer_cast<Engine::IWallClock>(clock));
        container->Bind<DailyBonus::IDailyBonusConfigStream>().FromInstance(configs);
        container->Bind<Common::User::IUserLoggedStream>().FromInstance(logged);
        container->Bind<Popups::IPopupWaitingQueueStream>().FromInstance(queue);
        container->Bind<Popups::IPresentingPopupStream>().FromInstance(presenting);
        container->Bind<Ads::IRewardedEndedStream>().FromInstance(ended);
        container->Bind<Ads::IRewardedWantToShowStream>().FromInstance(requests);
        container->Bind<::ViewManager::IViewChangedStream>().FromInstance(views);
        container->Bind<int>().WithId("RewardedView").FromInstance(5);
        container->Bind<Popups::PopupData>()
            .WithId(DailyBonus::DailyBonusController::PopupDataId)
            .FromInstance(std::make_shared<Popups::PopupData>(BonusPopup));
        // No code in these tests resolves the rewarded controller, yet a watched video has to be
        // paid, so it is bound to be created without being asked for.
        container->BindInterfacesAndSelfTo<Ads::RewardedController>().AsSingle().NonLazy();
        DailyBonus::DailyBonusInstaller installer(nullptr);
        container->Install(installer);
        // On failure this returns from Launch alone; the calling test goes on.
        ASSERT_TRUE(container->Start());
        // Offers and grants are counted per launch, so the lists are emptied before the new
        // container's streams are recorded. Video requests and clicks keep adding up, which is why
        // the doubling test compares clicks with an earlier count.
        offers.clear();
        grants.clear();
        subscriptions.Add(container->Resolve<DailyBonus::IDailyBonusAvailable>()->Subscribe(
            [this](const DailyBonusAvailableData& data) { offers.push_back(data); }));
        subscriptions.Add(container->Resolve<DailyBonus::IDailyBonusObtained>()->Subscribe(
            [this](const DailyBonus::DailyBonusObtainedData& grant) { grants.push_back(grant); }));
        subscriptions.Add(
            requests->Subscribe([this](const Ads::RewardedAdSourceType& r) { asked.push_back(r); }));
        // Pushed last, once the recorders above are listening, so that offers following from the
        // configuration and the user are recorded.
        configs->OnNext(config);
        // The user is made once and kept by later launches, so the balance carries on. The default
        // configuration gives no starting credits, which makes the balance equal to what the
        // bonuses have paid.
        if (!user)
            user = std::make_shared<Common::User::User>(
                Common::ApplicationConfig{}, std::static_pointer_cast<const Engine::IWallClock>(clock));
        logged->OnNext(user);
    }

    // `seconds` of frames, 0.1 s each.
    void Frames(double seconds = 1.1) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that falls just below a whole
        // number does not lose one: 1.1 seconds are 11 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) {
            _time += 0.1;
            // Time moves first, then queued main-thread work runs, then the scene, then the
            // reactive scheduler, so each later stage sees what the earlier ones did in the same
            // frame.
            Engine::Time::BeginFrame(0.1, _time);
            Engine::MainThreadDispatcher::Instance().Drain();
            if (scene)
                scene->Update();
            ::Rx::FrameScheduler::Instance().RunUpdate();
            ::Rx::FrameScheduler::Instance().RunLateUpdate();
        }
    }
    // The wall clock jumps in one go, then 1.1 s of frames run so that frame-driven code can read
    // the new time. Frames do not move the wall clock, so waiting ten minutes costs 11 frames.
    void Minutes(double minutes) {
        clock->Advance(Engine::TimeSpan::FromMinutes(minutes));
        Frames();
    }
    // The latest word counts: an offer that has since been withdrawn is no offer, and neither is
    // an empty list.
    bool Offered() const { return !offers.empty() && offers.back().available; }
    // The popup reaches the screen.
    void Present() { presenting->OnNext(BonusPopup); }

    // Builds the button on first use and returns the same one until the next Launch. It makes a
    // new scene for it, which replaces a scene the test has set up itself.
    DailyBonus::DailyBonusRewardedButton& Button() {
        if (button == nullptr) {
            scene = std::make_unique<Engine::Scene>("popup");
            Engine::GameObject& object = scene->CreateGameObject("ButtonDailyBonusDouble");
            // Kept inactive until the injection is done, so that the button starts with its
            // streams in place.
            object.SetActive(false);
            button = &object.AddComponent<DailyBonus::DailyBonusRewardedButton>("DailyBonusDouble");
            EXPECT_TRUE(container->Inject(*button));
            object.SetActive(true);
            subscriptions.Add(button->OnClickAsObservable().Subscribe([this](::Rx::Unit) { ++clicks; }));
        }
        return *button;
    }

    // Lives outside Launch, so time already waited still counts after a restart.
    std::shared_ptr<Engine::FakeWallClock> clock = std::make_shared<Engine::FakeWallClock>();
    std::unique_ptr<Di::Container> container;
    std::shared_ptr<LatestStream<DailyBonus::IDailyBonusConfigStream, DailyBonusConfig>> configs;
    std::shared_ptr<LatestStream<Common::User::IUserLoggedStream, std::shared_ptr<Common::User::User>>>
        logged;
    std::shared_ptr<RecordingQueue> queue;
    std::shared_ptr<FakeStream<Popups::IPresentingPopupStream, Popups::PopupData>> presenting;
    std::shared_ptr<FakeStream<Ads::IRewardedEndedStream, Ads::AdRewardData>> ended;
    std::shared_ptr<Ads::RewardedWantToShowStream> requests;
    std::shared_ptr<FakeStream<::ViewManager::IViewChangedStream, ::ViewManager::ViewChangeData>> views;
    std::shared_ptr<Common::User::User> user;
    std::unique_ptr<Engine::Scene> scene;
    DailyBonus::DailyBonusRewardedButton* button = nullptr;
    std::vector<DailyBonusAvailableData> offers;
    std::vector<DailyBonus::DailyBonusObtainedData> grants;
    std::vector<Ads::RewardedAdSourceType> asked;
    int clicks = 0;
    ::Rx::CompositeDisposable subscriptions;

private:
    double _time = 0.0;
};

// The first launch starts a full wait, as if a bonus had just been given. After that each grant
// starts the next wait, and five grants over three steps pay indexes 0, 1, 2, 0, 1.
TEST_F(DailyBonusTest, FirstLaunchWaitsItsTimingThenTheStepsComeInTurn) {
    Launch(Config(10, {10, 20, 30}));
    Minutes(9.9);
    EXPECT_FALSE(Offered()) << "the first launch counts as a grant";
    EXPECT_EQ(queue->adds, 0);

    std::vector<std::int32_t> granted;
    for (int i = 0; i < 5; ++i) {
        // The 9.9 minutes already waited plus 0.2 make 10.1, just past the ten-minute wait. Later
        // rounds need the full ten minutes because the grant restarted the timer.
        Minutes(i == 0 ? 0.2 : 10.0);
        ASSERT_TRUE(Offered()) << "grant " << i;
        EXPECT_EQ(queue->waiting, std::vector<Popups::PopupData>{BonusPopup});
        // Stands in for the popup leaving the queue as it is shown. With the queue empty, the
        // check in the next round proves that the bonus was queued again.
        queue->Consume(BonusPopup);
        const int before = user->Credits();
        Present();
        Present();  // a second presentation of the same offer grants nothing more
        ASSERT_EQ(grants.size(), static_cast<std::size_t>(i + 1));
        granted.push_back(user->Credits() - before);
        EXPECT_EQ(grants.back().OldUserAmount(), before);
        EXPECT_FALSE(Offered()) << "the timer starts again at the grant";
    }
    EXPECT_EQ(granted, (std::vector<std::int32_t>{10, 20, 30, 10, 20}));
    // The preferences keep the index of the last step paid, which is 1 after the fifth grant, and
    // the wall-clock time of that grant. A restart goes on from these two values.
    EXPECT_EQ(Common::PlayerPrefsStream::GetInstance().Preferences().GetInt("dbl"), 1);
    EXPECT_EQ(Common::PlayerPrefsStream::GetInstance().GetLongValue("dbt"), clock->Now().Ticks());

    // A new launch keeps the step and the date: nothing before the full wait.
    Launch(Config(10, {10, 20, 30}));
    Minutes(9.0);
    EXPECT_FALSE(Offered());
    // 9.0 and 1.5 minutes make 10.5 since the grant. The last step paid was index 1, so index 2
    // with its 30 credits comes next.
    Minutes(1.5);
    ASSERT_TRUE(Offered());
    EXPECT_EQ(offers.back().Amount(), 30);
}

// OfferAfter works out the next step from the amounts and the last index won, where -1 means none
// so far. Index 1 of three leads to 2, index 2 wraps to 0, and a stored 5 in a list of two also
// restarts at 0. A next step worth 0 gives no offer; it is not skipped in favour of the one after
// it.
TEST_F(DailyBonusTest, TheNextStepWrapsAndNeverOffersNothing) {
    struct Case {
        std::vector<std::int32_t> amounts;
        std::int32_t lastWon;
        std::optional<std::int32_t> offered;  // the index offered
    };
    const std::vector<Case> cases = {
        {{10, 20, 30}, -1, 0},          {{10, 20, 30}, 1, 2},
        {{10, 20, 30}, 2, 0},           {{10, 20}, 5, 0},  // shortened remotely below the stored step
        {{10, 0, 30}, 0, std::nullopt},                    // a zero step stops the calendar there
        {{0, 20}, 1, std::nullopt},                        // ... also when wrapping onto it
        {{}, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto offer = DailyBonusAvailable::OfferAfter(DailyBonusState{{}, c.amounts, c.lastWon});
        // Stops the test if just one side has a value, so the expected index can be read below
        // whenever there is an offer.
        ASSERT_EQ(offer.has_value(), c.offered.has_value()) << c.lastWon;
        if (offer) {
            EXPECT_EQ(offer->lastWonBonus, *c.offered);
            EXPECT_EQ(offer->Amount(), c.amounts[static_cast<std::size_t>(*c.offered)]);
        }
    }
    EXPECT_EQ((DailyBonusAvailableData{{10, 20}, 1, true}).ToString(), "LastWonBonus: 1, Amount: 20");
    EXPECT_EQ((DailyBonusAvailableData{{10, 20}, 1, false}).ToString(), "Not Available, LastWonBonus: 1");
    EXPECT_EQ((DailyBonusState{Engine::TimeSpan::FromSeconds(90), {10, 20}, -1}).ToString(),
              "Timeleft: 1.5min, Amounts: 10,20, LastWonBonus: -1");
}

TEST_F(DailyBonusTest, AZeroStepIsNeverOfferedInTheRunningGame) {
    // Stored before the launch so that step 0 counts as already won. The next step is then index
    // 1, worth 0, and even an hour of waiting brings no offer.
    Common::PlayerPrefsStream::GetInstance().SetIntValue("dbl", 0);
    Launch(Config(10, {10, 0, 30}));
    Minutes(60.0);
    EXPECT_FALSE(Offered());
    Present();
    EXPECT_TRUE(grants.empty()) << "a presentation without an offer grants nothing";
    EXPECT_EQ(user->Credits(), 0);
}

// Coming back from a pause makes the bonus look at the wall clock again, without a frame being
// run. A bonus still waiting publishes a corrected time left, and one already available is
// withdrawn and offered anew.
TEST_F(DailyBonusTest, AResumeRecomputesTheWaitAndOffersAnAvailableBonusAgain) {
    Launch(Config(10, {10, 20, 30}));
    auto& focus = Engine::ApplicationFocus::Instance();
    std::vector<DailyBonusState> states;
    subscriptions.Add(container->Resolve<DailyBonus::IDailyBonusTimeLeft>()->Subscribe(
        [&states](const DailyBonusState& state) { states.push_back(state); }));
    // Subscribing delivers the current state at once: the full ten minutes, as nothing has passed
    // yet.
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states.back().timeleft, Engine::TimeSpan::FromMinutes(10));

    // While waiting: the time left is read anew at once.
    clock->Advance(Engine::TimeSpan::FromMinutes(4));
    // Four minutes have passed on the wall clock with no frame run, so the six minutes read below
    // come from the resume itself.
    focus.SetPaused(true);
    focus.SetPaused(false);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states.back().timeleft, Engine::TimeSpan::FromMinutes(6));
    EXPECT_FALSE(Offered());

    // While available: nothing, then the offer again, which the queue already holds.
    Minutes(6.0);
    ASSERT_TRUE(Offered());
    const std::size_t before = offers.size();
    focus.SetPaused(true);
    focus.SetPaused(false);
    // The resume adds exactly two entries, first not available and then available. The second
    // leads to another Add on the queue, which ignores it because an equal popup is still waiting.
    ASSERT_EQ(offers.size(), before + 2);
    EXPECT_FALSE(offers[before].available);
    EXPECT_TRUE(offers.back().available);
    EXPECT_EQ(queue->adds, 2);
    EXPECT_EQ(queue->waiting.size(), 1u);
}

// The button asks for a video worth the last grant, and the reward is credited only if the video
// was watched. Its own click is held back until the video has ended, then passes in either case so
// that the popup can react.
TEST_F(DailyBonusTest, ADoublingVideoPaysTheBonusAgainOnlyWhenWatched) {
    Launch(Config(10, {25}));
    Button().Press();
    EXPECT_TRUE(asked.empty()) << "no grant yet, nothing to double";
    Minutes(10.0);
    Present();
    ASSERT_EQ(user->Credits(), 25);

    struct Case {
        bool watched;
        int credits;  // after the outcome
    };
    // Both cases use the same grant of 25. The unwatched video leaves the balance at 25 and the
    // button can be pressed again; the watched one then brings it to 50.
    for (const Case& c : {Case{false, 25}, Case{true, 50}}) {
        const int clicksBefore = clicks;
        Button().Press();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), (Ads::RewardedAdSourceType{"DailyBonusDouble", false, true, 25}));
        EXPECT_EQ(clicks, clicksBefore) << "the click waits for the video's end";
        // Plays the end of the video by hand. The rewarded controller listens to this stream and
        // pays the amount given here, 25 when watched.
        ended->OnNext(Ads::AdRewardData{c.watched, false, true, asked.back(), c.watched ? 25 : 0});
        // The held click is checked after half a second of frames, not straight after the video's
        // end.
        Frames(0.5);
        EXPECT_EQ(clicks, clicksBefore + 1) << "the click passes whatever the outcome";
        EXPECT_EQ(user->Credits(), c.credits);
    }
}

// The grant is made as the popup shows, and the wait that starts with it offers nothing for a
// while: the popup's calendar and amount must go on showing the step just granted.
TEST_F(DailyBonusTest, ThePopupKeepsShowingTheGrantedStepAfterItsGrant) {
    Launch(Config(10, {10, 20, 30}));
    scene = std::make_unique<Engine::Scene>("popup");
    struct Cell {
        Engine::GameObject* object;
        Engine::UI::Text* amount;
    };
    std::vector<Cell> cells;
    // Four cells for three configured amounts: the last one lies past the list and is expected to
    // hide itself.
    for (int step = 0; step < 4; ++step) {
        Engine::GameObject& object = scene->CreateGameObject("Step" + std::to_string(step));
        object.SetActive(false);
        auto& cell = object.AddComponent<DailyBonus::DailyBonusAmountBehavior>(step);
        // The cell writes into the Text it is handed, so this is set before the object is
        // activated.
        cell.amount = &object.AddComponent<Engine::UI::Text>();
        ASSERT_TRUE(container->Inject(cell));
        cells.push_back({&object, cell.amount});
    }
    Engine::GameObject& granted = scene->CreateGameObject("Amount");
    granted.SetActive(false);
    auto& grantedText = granted.AddComponent<Engine::UI::Text>();
    ASSERT_TRUE(container->Inject(granted.AddComponent<DailyBonus::DailyBonusCurrentAmountBehavior>(1, 2)));
    // Activated before the wait is over, so the cells are listening when the offer arrives and
    // again when the grant follows it.
    for (Cell& cell : cells)
        cell.object->SetActive(true);
    granted.SetActive(true);

    Minutes(10.0);
    ASSERT_TRUE(Offered());
    Present();
    // Gives the new wait a second of frames in which it could wrongly replace what the popup
    // shows.
    Frames(1.0);
    ASSERT_EQ(user->Credits(), 10);
    ASSERT_FALSE(offers.back().available) << "the wait for the next step has begun";
    EXPECT_EQ(grantedText.GetText(), "10<sprite=2>");
    for (int step = 0; step < 3; ++step) {
        EXPECT_TRUE(cells[step].object->ActiveSelf()) << "step " << step;
        EXPECT_EQ(cells[step].amount->GetText(), std::to_string(10 * (step + 1)));
    }
    EXPECT_FALSE(cells[3].object->ActiveSelf()) << "past the configured list";
}

// The countdown stays untouched until a grant starts it, then follows the wall clock as frames
// run, and stops while its object is inactive.
TEST_F(DailyBonusTest, TheCountdownStartsAtAGrantAndTicksWhileEnabled) {
    Localization::LocalizationManager::Instance().SetTable(
        "en", {{DailyBonus::TimeLeftTerm, "{0:02}:{1:02}:{2:02}"}});
    Launch(Config(90, {10}));
    scene = std::make_unique<Engine::Scene>("popup");
    Engine::GameObject& object = scene->CreateGameObject("Countdown");
    object.SetActive(false);
    auto& text = object.AddComponent<Engine::UI::Text>();
    // A marker the countdown would not write itself, so that an untouched text can be told from a
    // zero countdown.
    text.SetText("-");
    auto& countdown = object.AddComponent<DailyBonus::DailyBonusTimingLeftBehaviour>();
    ASSERT_TRUE(container->Inject(countdown));
    object.SetActive(true);
    Frames(2.0);
    EXPECT_EQ(text.GetText(), "-") << "grants are not replayed: nothing before the next one";

    // The 90 minutes make the bonus due, and presenting it starts the next 90, shown at once as
    // 01:30:00 without a further frame.
    Minutes(90.0);
    Present();
    EXPECT_EQ(text.GetText(), "01:30:00");
    // 61 seconds less than 01:30:00 is 01:28:59.
    clock->Advance(Engine::TimeSpan::FromSeconds(61));
    Frames(1.0);
    EXPECT_EQ(text.GetText(), "01:28:59");
    object.SetActive(false);
    clock->Advance(Engine::TimeSpan::FromMinutes(200));
    Frames(1.0);
    EXPECT_EQ(text.GetText(), "01:28:59") << "no ticking while disabled";

    // A wait that is already over shows zeros, not a negative time. Whole days are dropped from
    // the hours, so 25.5 hours read as 01:30:00.
    EXPECT_EQ(DailyBonus::DailyBonusTimeLeftText(-Engine::TimeSpan::FromSeconds(5)), "00:00:00");
    EXPECT_EQ(DailyBonus::DailyBonusTimeLeftText(Engine::TimeSpan::FromHours(25.5)), "01:30:00");
    // The arguments are amount, multiplier and sprite: 30 times 2 with sprite 0 gives 60 and its
    // tag, while a sprite of -1 leaves the tag out.
    EXPECT_EQ(DailyBonus::DailyBonusAmountText(30, 2, 0), "60<sprite=0>");
    EXPECT_EQ(DailyBonus::DailyBonusAmountText(30, 1, -1), "30");
}

}  // namespace
