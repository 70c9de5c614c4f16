/*
 * Tests when the game asks for a rating. Each started level goes through the rating rule, which
 * weighs the configuration, the try count and the history in the preferences; a prompt that is due
 * puts the popup into the waiting queue. The tests then take the popup out and announce it as
 * presented, which stores the level and raises the count of showings. Pressing the button ends the
 * prompts for good. The last test asks the rule directly, with histories written by hand.
 */
#include "engine/platform/MemoryPreferencesStore.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "framework/Popups/PopupWaitingQueueStream.h"
#include "framework/Rating/PresentRatingPopup.h"
#include "framework/Rating/RatingPopupController.h"
#include "support/Marble.h"

#include "di/Container.h"
#include "rx/CompositeDisposable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Common::LevelDesign::LevelStartData;
using Rating::PresentRatingPopup;
using Rating::RatingConfig;

LevelStartData Started(int levelIndex, int nbTry) {
    Common::LevelDesign::Level level;
    level.levelIndex = levelIndex;
    return LevelStartData(level, nbTry);
}

// Lets a test push values with OnNext into a stream that the container binds under the interface
// I.
template <class T, class I>
class Subjects : public Common::Rx::SubjectStream<T>, public I {
public:
    using Common::Rx::SubjectStream<T>::Subscribe;
};
using Levels = Subjects<LevelStartData, Common::LevelDesign::ILevelInitializedStream>;
using Presenting = Subjects<Popups::PopupData, Popups::IPresentingPopupStream>;

class Configs : public Rating::IRatingConfigStream {
public:
    using Rating::IRatingConfigStream::Subscribe;
    Rx::Disposable Subscribe(Rx::ObserverPtr<RatingConfig> observer) override {
        return subject.Subscribe(std::move(observer));
    }
    // Keeps the last configuration, so the one pushed in SetUp still reaches subscribers that come
    // with the container's start.
    Rx::ReplaySubject<RatingConfig> subject{1};
};

class FakeButton : public Common::UI::IButton {
public:
    const std::string& Id() const override { return _id; }
    Rx::Observable<Rx::Unit> OnClick() override { return _clicks.AsObservable(); }
    bool IsInteractable() const override { return true; }
    void SetInteractable(bool) override {}
    // Sends the click through the same observable that the controller listens to.
    void Press() { _clicks.OnNext(Rx::Unit{}); }

private:
    std::string _id = "ButtonRate";
    Rx::Subject<Rx::Unit> _clicks;
};

// The rating prompt as the level scene binds it, over a level stream, a configuration and the
// popup queue the test drives: whenever the prompt is due the popup waits in the queue, and the
// test presents it as the popup queue would.
class RatingPromptTest : public Testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The preferences are shared by the process; a store in memory gives each test an empty
        // history.
        Common::PlayerPrefsStream::GetInstance().SetStore(store);
        // First prompt at level 5, then every 10 levels, 3 showings at most.
        configs->subject.OnNext({5, 10, 3});
        container.Bind<Rx::CompositeDisposable>().AsSingle();
        container.Bind<Common::LevelDesign::ILevelInitializedStream>().FromInstance(levels);
        container.Bind<Rating::IRatingConfigStream>().FromInstance(configs);
        container.Bind<Popups::IPopupWaitingQueueStream>().FromInstance(queue);
        container.Bind<Popups::IPresentingPopupStream>().FromInstance(presenting);
        // No test resolves this or the controller, so both are bound NonLazy to be built and
        // subscribed when the container starts.
        container.Bind<Rating::IPresentRatingPopup>().To<PresentRatingPopup>().AsSingle().NonLazy();
        container.BindInterfacesAndSelfTo<Rating::RatingPopupController>().AsSingle().NonLazy();
        container.Bind<Popups::PopupData>().WithId("RatePopupDataId").FromInstance(popup);
        container.Bind<Common::UI::ButtonList>()
            .WithId("RatePopupButtons")
            .FromInstance(Common::UI::ButtonList{button});
        ASSERT_TRUE(container.Start());
        waiting = Testing::Record(queue);
    }
    void TearDown() override {
        waiting.Dispose();
        // The subscribers go before the preferences are reset, so none of them acts on the cleared
        // history.
        container.Dispose();
        Common::PlayerPrefsStream::GetInstance().Reset();
        FrameTest::TearDown();
    }

    // Starts a level; when the popup is queued, presents it (as entering its view would).
    bool Play(int levelIndex, int nbTry = 0) {
        levels->OnNext(Started(levelIndex, nbTry));
        // Consume doubles as the check whether the prompt was due: it fails when the popup is not
        // waiting.
        if (!queue->Consume(popup))
            return false;
        // The showing is counted here and not at queueing, so a popup that is only waiting leaves
        // the seen count as it was.
        presenting->OnNext(popup);
        return true;
    }
    // A key never written reads as 0, the same as no history.
    int Pref(const char* key) { return Common::PlayerPrefsStream::GetInstance().GetIntValue(key, 0); }

    std::shared_ptr<Engine::MemoryPreferencesStore> store =
        std::make_shared<Engine::MemoryPreferencesStore>();
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    std::shared_ptr<Configs> configs = std::make_shared<Configs>();
    std::shared_ptr<Popups::PopupWaitingQueueStream> queue =
        std::make_shared<Popups::PopupWaitingQueueStream>();
    std::shared_ptr<Presenting> presenting = std::make_shared<Presenting>();
    std::shared_ptr<FakeButton> button = std::make_shared<FakeButton>();
    // The same value is bound for the controller, so the popup it queues equals the one Play
    // consumes.
    Popups::PopupData popup{"Rating", 0, 1, 0};
    Di::Container container;
    Testing::Recording<std::vector<Popups::PopupData>> waiting;
};

TEST_F(RatingPromptTest, FirstAtTheMinimumLevelThenEveryRateLevelsAtMostMaxShowingTimes) {
    std::vector<int> asked;
    for (int level = 0; level < 60; ++level)
        if (Play(level))
            asked.push_back(level);
    // After 5 the next prompts come 10 levels apart. Level 35 would be due again, but three
    // showings are the limit.
    EXPECT_EQ(asked, (std::vector<int>{5, 15, 25}));
    EXPECT_EQ(Pref(PresentRatingPopup::PrefsId), 25);
    EXPECT_EQ(Pref(PresentRatingPopup::PrefsIdSeen), 3);
}

TEST_F(RatingPromptTest, RetriesAskOnlyOnTheFirstTwoTriesOfALevel) {
    // Tries count from 0, so 2 is the third try. The refusal stores nothing, and level 5 can still
    // ask on the next line.
    EXPECT_FALSE(Play(5, 2)) << "the second retry";
    EXPECT_TRUE(Play(5, 1)) << "the first retry";
    // The last prompt was at 5, and 14 - 5 = 9 is one short of the rate.
    EXPECT_FALSE(Play(14, 0)) << "9 levels later";
    EXPECT_TRUE(Play(15, 0));
}

TEST_F(RatingPromptTest, AnAnswerIsFinalAndTakesAWaitingPopupOutOfTheQueue) {
    // Pushed directly and not through Play, which would take the popup out and present it.
    levels->OnNext(Started(5, 0));
    ASSERT_EQ(waiting.Values().back().size(), 1u);
    button->Press();
    EXPECT_TRUE(waiting.Values().back().empty());
    // The value -1 in place of a level marks the question as answered.
    EXPECT_EQ(Pref(PresentRatingPopup::PrefsId), -1);
    // The range includes 15 and 25, where a prompt would otherwise be due.
    for (int level = 6; level < 40; ++level)
        EXPECT_FALSE(Play(level)) << level;
    EXPECT_EQ(Pref(PresentRatingPopup::PrefsIdSeen), 0) << "never shown";
}

TEST(RatingRuleTest, StoredHistoryDecides) {
    // In order: first prompt at the minimum level 5 but not at 4, none after an answer (-1), none
    // after 3 showings, 9 levels are too few, 10 are enough even on the second try, but not on the
    // third.
    struct Case {
        int last, seen, levelIndex, nbTry;
        bool expected;
    } cases[] = {
        {0, 0, 5, 0, true},   {0, 0, 4, 0, false}, {-1, 0, 50, 0, false}, {0, 3, 50, 0, false},
        {5, 1, 14, 0, false}, {5, 1, 15, 1, true}, {5, 2, 15, 2, false},
    };
    auto store = std::make_shared<Engine::MemoryPreferencesStore>();
    auto& prefs = Common::PlayerPrefsStream::GetInstance();
    prefs.SetStore(store);
    for (const Case& c : cases) {
        prefs.SetIntValue(PresentRatingPopup::PrefsId, c.last);
        prefs.SetIntValue(PresentRatingPopup::PrefsIdSeen, c.seen);
        EXPECT_EQ(PresentRatingPopup::IsCompatibleItem({5, 10, 3}, c.levelIndex, c.nbTry), c.expected)
            << c.last << " " << c.seen << " " << c.levelIndex << " " << c.nbTry;
    }
    // The loop leaves last = 5 and seen = 2, so level 50 is far enough on and a showing is left;
    // the rate of 0 alone refuses it.
    EXPECT_FALSE(PresentRatingPopup::IsCompatibleItem({5, 0, 3}, 50, 0)) << "rate 0: only the first prompt";
    // No fixture cleans up here, so the shared preferences are given back by hand.
    prefs.Reset();
}

}  // namespace
