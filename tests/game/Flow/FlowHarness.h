/*
 * Puts the real game flow between hand-driven inputs and recorded outputs, so a test can push an
 * event in and read what came out. Inputs are subjects, fake buttons and plain flags; outputs are
 * call logs, recorded loads and stream recordings. A test adjusts the fixture's members first,
 * then calls StartScene, which publishes the configuration, builds a root container and a scene
 * container below it, and starts recording. Logging a user and stepping frames then makes a level
 * begin. The view fake and the outros write to one shared log, so the order of calls across them
 * can be compared.
 */
#pragma once

#include "di/Container.h"
#include "engine/core/Random.h"
#include "engine/platform/MemoryObscuredStore.h"
#include "framework/Ads/Network/IAdNetworkInterstitialHiddenStream.h"
#include "framework/Ads/Network/IAdNetworkInterstitialShownStream.h"
#include "framework/Advertising/RewardedWantToShowStream.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "framework/Common/User/UserLoggedStream.h"
#include "framework/Common/User/UserProgressController.h"
#include "framework/Common/User/UserProgressStream.h"
#include "framework/Popups/PopupWaitingQueueStream.h"
#include "framework/Popups/PresentingPopupStream.h"
#include "framework/ViewManager/IViewChangedStream.h"
#include "framework/ViewManager/ViewConstants.h"
#include "game/Flow/ArcadeScoreStream.h"
#include "game/Flow/CreditsGainOnLevelStream.h"
#include "game/Flow/EndGameFlowEndedStream.h"
#include "game/Flow/ILevelBeginStream.h"
#include "game/Flow/LevelCompleteStream.h"
#include "game/Flow/LevelDebugOptions.h"
#include "game/Flow/LevelFailedStream.h"
#include "game/Flow/LevelProgressStream.h"
#include "game/Flow/ThemeStream.h"
#include "game/Flow/VarnelFlowInstaller.h"
#include "game/RemoteConfig/RatingConfigStream.h"
#include "rx/Observable.h"
#include "support/LogCapture.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace FlowTesting {

using Common::LevelDesign::Level;
using Common::LevelDesign::LevelStartData;

// Three records of the same calls: asked and raycast keep the arguments for exact comparison,
// while log keeps a text form that interleaves with the "play" entries of the outros.
class FakeViewManager : public IViewRequester {
public:
    void AskShowView(int index, ViewManager::Action action) override {
        asked.emplace_back(index, action);
        log.push_back("view " + std::to_string(index));
        // The hook runs after the request is recorded, so whatever it triggers is logged behind
        // the request that caused it.
        if (onAsk)
            onAsk(index);
    }
    void SetRaycastEnabled(bool enabled) override {
        raycast.push_back(enabled);
        log.push_back(enabled ? "input on" : "input off");
    }
    std::vector<std::pair<int, ViewManager::Action>> asked;
    std::vector<bool> raycast;
    std::vector<std::string> log;    // every call, in order
    std::function<void(int)> onAsk;  // a view manager that shows the view at once
};

class ViewChanges : public Common::Rx::SubjectStream<ViewManager::ViewChangeData>,
                    public ViewManager::IViewChangedStream {
public:
    using Common::Rx::SubjectStream<ViewManager::ViewChangeData>::Subscribe;
    // The view being entered comes first and the view being left second: Change(Gameboard, Shop)
    // is a return from the shop to the board.
    void Change(int viewIn, int viewOut) { OnNext({viewIn, viewOut, "Auto"}); }
};

class PresentingPopups : public Common::Rx::SubjectStream<Popups::PopupData>,
                         public Popups::IPresentingPopupStream {
public:
    using Common::Rx::SubjectStream<Popups::PopupData>::Subscribe;
};

// Stands in for the remote configuration with a subject that remembers its latest value, which
// lets a test publish before the scene exists.
class RemoteConfigs : public IRemoteConfigStream {
public:
    using IRemoteConfigStream::Subscribe;
    Rx::Disposable Subscribe(Rx::ObserverPtr<RemoteConfig> observer) override {
        return configs.Subscribe(std::move(observer));
    }
    // Builds a whole configuration from the two game values and whatever rating holds at this
    // moment; changing rating later has no effect until the next Publish.
    void Publish(int platforms, int balls) {
        RemoteConfig config;
        config.gameConfig = {platforms, balls};
        config.ratingConfig = rating;
        configs.OnNext(config);
    }
    Rating::RatingConfig rating;  // published with the next configuration
    // A buffer of one: a subscriber that arrives late receives the latest configuration only, and
    // nothing at all if none was published.
    Rx::ReplaySubject<RemoteConfig> configs{1};
};

// Records every load; reports platform 0 from inside the load, as the runtime does.
class RecordingSpawner : public ILevelSpawner {
public:
    // platforms is a copy, so it keeps what was loaded even when the flow refills its array for
    // the next level. array is kept for comparing identity between loads; read the content through
    // platforms instead.
    struct Load {
        int levelIndex;
        PlatformArray platforms;
        int balls;
        const PlatformArray* array;  // which array the flow handed over
    };
    void LoadLevels(int levelIndex, const PlatformArray& platforms, int nbBallsPerLevel) override {
        loads.push_back({levelIndex, platforms, nbBallsPerLevel, &platforms});
        // The load is recorded before the report goes out, so anything reacting to Start(0)
        // already finds it in loads. While progress is unset, or after the scene has released the
        // stream, the load is recorded without a report.
        if (auto stream = progress.lock())
            stream->Start(0);
    }
    std::vector<Load> loads;
    // Weak because the fixture keeps the spawner longer than the scene: a shared pointer would
    // hold the stream alive after TearDown has reset the scene.
    std::weak_ptr<ILevelProgressStream> progress;
};

// A button that can be pressed at any time: it reports itself interactable whatever the flow sets,
// so a test of disabled controls would need another double.
class FakeButton : public Common::UI::IButton {
public:
    const std::string& Id() const override { return _id; }
    Rx::Observable<Rx::Unit> OnClick() override { return _clicks.AsObservable(); }
    bool IsInteractable() const override { return true; }
    void SetInteractable(bool) override {}
    void Press() { _clicks.OnNext(Rx::Unit{}); }

private:
    std::string _id = "button";
    Rx::Subject<Rx::Unit> _clicks;
};

// An outro clip on an animation player: its own, or one it shares with another clip.
class FakeOutro : public IOutroAnimation {
public:
    // Without a player the clip is its own player. The log is borrowed, so the object that owns it
    // must outlive the clip.
    FakeOutro(std::vector<std::string>* log, std::string name, FakeOutro* player = nullptr)
        : _log(log), _name(std::move(name)), _player(player ? player : this) {}
    void Play() override {
        ++plays;
        // The flag is raised on the player, so starting a clip that shares one shows on the other
        // clip's playing. Nothing in this class lowers it again: a clip runs until the test writes
        // playing = false, which is how tests decide when an outro ends.
        _player->playing = true;
        _log->push_back("play " + _name);
    }
    bool IsPlaying() const override { return playing; }
    // Counts starts of this clip alone, even when the player is shared, so a test can tell which
    // of two clips was chosen.
    int plays = 0;
    bool playing = false;

private:
    std::vector<std::string>* _log;
    std::string _name;
    FakeOutro* _player;
};

class RewardedOutcomes : public Common::Rx::SubjectStream<Ads::AdRewardData>,
                         public Ads::IRewardedEndedStream {
public:
    using Common::Rx::SubjectStream<Ads::AdRewardData>::Subscribe;
};

// The ad network's interstitial going on and off screen.
class InterstitialShown : public Common::Rx::SubjectStream<Rx::Unit>,
                          public Ads::Network::IAdNetworkInterstitialShownStream {
public:
    using Common::Rx::SubjectStream<Rx::Unit>::Subscribe;
};
class InterstitialHidden : public Common::Rx::SubjectStream<Rx::Unit>,
                           public Ads::Network::IAdNetworkInterstitialHiddenStream {
public:
    using Common::Rx::SubjectStream<Rx::Unit>::Subscribe;
};

// Makes a definition with just a name and a group; the names are what tests compare, so they
// should stay unique within a catalogue.
inline PlatformPtr Platform(const std::string& name, int groupId) {
    auto platform = std::make_shared<LevelDefinition>();
    platform->name = name;
    platform->groupId = groupId;
    return platform;
}

// The level scene as the game composes it, with the outside world (user, views, remote
// configuration, advertising, runtime, screen) replaced by doubles the test drives and reads.
class FlowTest : public Testing::FrameTest {
protected:
    // Length of the end-of-game choice handed to the installer. Tests derive frame counts and
    // expected countdown values from it, so changing it breaks the literal numbers they contain,
    // such as a fill of 2.5 / 3.
    static constexpr int Timing = 3;  // s

    // Prepares process-wide state and the authored data, but does not build the scene, so a
    // derived fixture or test can still change members before calling StartScene.
    void SetUp() override {
        Testing::FrameTest::SetUp();
        // The preferences are a singleton shared by the tests in a process. They are cleared here
        // as well as in TearDown, so leftovers such as a try count cannot shift the expectations.
        Common::PlayerPrefsStream::GetInstance().Reset();
        Common::DataStorage::SetObscuredStore(std::make_shared<Engine::MemoryObscuredStore>());
        // A fixed seed makes draws from the shared generator repeat from run to run, so a failure
        // can be reproduced.
        Engine::Random::Shared().Seed(99);
        // Three platforms with their own names serve the first level, and a pool of eight serves
        // later ones. Eight leaves room for a level of three followed by one of four without a
        // repeat, since 3 + 4 = 7; a smaller pool could break the test that forbids repeats.
        pools = std::make_shared<LevelPools>(
            std::vector<PlatformPtr>{Platform("first-a", 100), Platform("first-b", 101),
                                     Platform("first-c", 102)},
            std::vector<LevelPools::Pool>{
                LevelPools::Pool({Platform("p0", 0), Platform("p1", 1), Platform("p2", 2), Platform("p3", 3),
                                  Platform("p4", 4), Platform("p5", 5), Platform("p6", 6), Platform("p7", 7)},
                                 {1, -1})},
            std::vector<PlatformPtr>{});
        bonusTheme = std::make_shared<Theme::ThemeDefinition>();
        bonusTheme->name = "bonus";
        for (const char* name : {"red", "green", "blue"}) {
            auto theme = std::make_shared<Theme::ThemeDefinition>();
            theme->name = name;
            themes->push_back(theme);
        }
    }
    // Takes things down from the outside in: subscriptions first, then the scene, then the root it
    // was created from, and the process-wide stores last. Resetting the stores earlier would let
    // objects that are still alive meet an emptied store.
    void TearDown() override {
        for (auto& recording : recordings)
            recording.Dispose();
        initialized.Dispose();
        progress.Dispose();
        begins.Dispose();
        results.Dispose();
        score.Dispose();
        credits.Dispose();
        rewardedRequests.Dispose();
        interstitials.Dispose();
        // The scene container is a child of root and resolves its outside services there, so it
        // has to go before root is disposed.
        scene.reset();
        root.Dispose();
        Common::PlayerPrefsStream::GetInstance().Reset();
        Common::DataStorage::Reset();
        Testing::FrameTest::TearDown();
    }

    // Builds and starts the scene; the remote configuration publishes (platforms, balls) first,
    // unless platforms is negative.
    void StartScene(int platforms = 3, int balls = 5) {
        // Publishing before the containers exist works because the fake replays its latest value.
        // A test that wants to publish later passes a negative count, for example StartScene(-1).
        if (platforms >= 0)
            remote->Publish(platforms, balls);
        root.Bind<Rx::CompositeDisposable>().AsSingle();
        root.BindInterfacesAndSelfTo<Common::User::UserLoggedStream, Common::User::IUserLoggedStream,
                                     Common::User::IUserLogger>()
            .AsSingle();
        root.BindInterfacesTo<Common::User::UserProgressStream, Common::User::IUserProgressStream,
                              Common::User::IUserProgressPushed>()
            .AsSingle();
        root.BindInterfacesAndSelfTo<Common::User::UserProgressController>().AsSingle().NonLazy();
        root.Bind<IRemoteConfigStream>().FromInstance(remote);
        // The doubles are bound as instances the fixture also holds, so a test drives exactly the
        // objects the flow was given.
        root.Bind<IViewRequester>().FromInstance(views);
        root.Bind<ViewManager::IViewChangedStream>().FromInstance(viewChanges);
        root.Bind<LevelDebugOptions>().FromInstance(debug);
        root.Bind<Theme::ThemeDebugOptions>().FromInstance(themeDebug);
        root.Bind<Theme::ThemeList>().FromInstance(themes);
        root.BindInterfacesAndSelfTo<Ads::RewardedWantToShowStream, Ads::IRewardedWantToShowStream,
                                     Ads::IWantToShowRewardedStream>()
            .AsSingle();
        root.BindInterfacesAndSelfTo<Ads::InterstitialWantToShowStream, Ads::IInterstitialWantToShowStream>()
            .AsSingle();
        root.Bind<Ads::IRewardedEndedStream>().FromInstance(rewardedOutcomes);
        root.Bind<Ads::Network::IAdNetworkInterstitialShownStream>().FromInstance(interstitialShown);
        root.Bind<Ads::Network::IAdNetworkInterstitialHiddenStream>().FromInstance(interstitialHidden);
        root.BindInterfacesTo<RatingConfigStream, Rating::IRatingConfigStream>().AsSingle();
        root.Bind<Popups::IPopupWaitingQueueStream>().FromInstance(popupQueue);
        root.Bind<Popups::IPresentingPopupStream>().FromInstance(presentingPopups);
        // ASSERT_TRUE returns from this function only, so a failed start leaves scene and the
        // recordings unset while the caller carries on. The macro also requires the function to
        // return void.
        ASSERT_TRUE(root.Start());

        VarnelFlowInstaller::Authored authored;
        authored.gameDesign = pools;
        authored.spawner = spawner;
        authored.endOfGameDuration = Timing;
        authored.endOfGameForceQuitButtons = {forceQuit};
        authored.endOfGameRewardedButtons = {rewardedButton, secondRewardedButton};
        // Extra controls are read here once, after the built-in ones; adding to moreForceQuit or
        // moreRewarded after StartScene changes nothing in the running scene.
        for (const auto& control : moreForceQuit)
            authored.endOfGameForceQuitButtons.push_back(control);
        for (const auto& control : moreRewarded)
            authored.endOfGameRewardedButtons.push_back(control);
        authored.endOfGameWinOutro = winOutro;
        authored.endOfGameWinDoubleOutro = winDoubleOutro;
        authored.endOfGameLooseOutro = looseOutro;
        authored.bonusTheme = bonusTheme;
        authored.ratingPopup = ratingPopup;
        authored.ratingButtons = {ratingButton};
        scene = root.CreateSubContainer();
        VarnelFlowInstaller installer(authored);
        scene->Install(installer);
        ASSERT_TRUE(scene->Start());
        // The stream exists only once the scene can resolve it, so the spawner is connected
        // afterwards. This is early enough for tests that log their user after StartScene, since
        // their first load follows the login.
        spawner->progress = scene->Resolve<ILevelProgressStream>();

        // What the scene's displays and services keep listening to.
        initialized = Testing::Record(scene->Resolve<Common::LevelDesign::ILevelInitializedStream>());
        progress = Testing::Record(scene->Resolve<ILevelProgressStream>());
        begins = Testing::Record(scene->Resolve<Common::LevelDesign::ILevelBeginStream>());
        results = Testing::Record(scene->Resolve<IEndGameFlowEndedStream>());
        score = Testing::Record(scene->Resolve<IArcadeScoreStream>());
        credits = Testing::Record(scene->Resolve<ICreditsGainOnLevelStream>());
        // These two requests come from streams bound in root rather than in the scene, hence the
        // different container.
        rewardedRequests = Testing::Record(root.Resolve<Ads::IWantToShowRewardedStream>());
        interstitials = Testing::Record(root.Resolve<Ads::IInterstitialWantToShowStream>());
    }

    // Logs in a user who already stands at the given progression and returns the object itself, so
    // a test can watch its progression and credits change. It needs a started root, so StartScene
    // must come first, and it steps no frame.
    std::shared_ptr<Common::User::User> LogUser(int progression) {
        Common::User::UserData data;
        data.guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
        data.version = Common::User::UserData::CurrentVersion;
        data.progression = progression;
        data.language = "en";
        auto user = std::make_shared<Common::User::User>(data);
        root.Resolve<Common::User::IUserLogger>()->Log(user);
        return user;
    }
    // Logs a user and lets the level start.
    std::shared_ptr<Common::User::User> StartPlaying(int progression) {
        auto user = LogUser(progression);
        // The level starts one frame after the login; the second frame is margin.
        Testing::FrameLoop::Steps(2);
        return user;
    }
    void Steps(int frames) { Testing::FrameLoop::Steps(frames); }
    // Reads the stored try count. The fallback of -1 keeps "nothing stored yet" apart from a count
    // that was reset to 0.
    int Tries() { return Common::PlayerPrefsStream::GetInstance().GetIntValue("ltk", -1); }

    // Declared before scene so that, even without TearDown, destruction in reverse order removes
    // the child container first.
    Di::Container root;
    std::unique_ptr<Di::Container> scene;
    std::shared_ptr<LevelPools> pools;
    // GoogleTest creates a new fixture object for each test, so these initialisers give every test
    // its own doubles and no state carries over through them.
    std::shared_ptr<RemoteConfigs> remote = std::make_shared<RemoteConfigs>();
    std::shared_ptr<FakeViewManager> views = std::make_shared<FakeViewManager>();
    std::shared_ptr<ViewChanges> viewChanges = std::make_shared<ViewChanges>();
    std::shared_ptr<LevelDebugOptions> debug = std::make_shared<LevelDebugOptions>();
    std::shared_ptr<Theme::ThemeDebugOptions> themeDebug = std::make_shared<Theme::ThemeDebugOptions>();
    std::shared_ptr<Theme::ThemeList> themes = std::make_shared<Theme::ThemeList>();
    std::shared_ptr<Theme::ThemeDefinition> bonusTheme;
    std::shared_ptr<RewardedOutcomes> rewardedOutcomes = std::make_shared<RewardedOutcomes>();
    std::shared_ptr<InterstitialShown> interstitialShown = std::make_shared<InterstitialShown>();
    std::shared_ptr<InterstitialHidden> interstitialHidden = std::make_shared<InterstitialHidden>();
    std::shared_ptr<RecordingSpawner> spawner = std::make_shared<RecordingSpawner>();
    std::shared_ptr<FakeButton> forceQuit = std::make_shared<FakeButton>();
    std::shared_ptr<FakeButton> rewardedButton = std::make_shared<FakeButton>();
    std::shared_ptr<FakeButton> secondRewardedButton = std::make_shared<FakeButton>();
    Common::UI::PressableList moreForceQuit;  // controls added to the sets, set before StartScene
    Common::UI::PressableList moreRewarded;
    // The outros take the address of views->log, so views has to be declared above them: members
    // are initialised in declaration order.
    std::shared_ptr<FakeOutro> winOutro = std::make_shared<FakeOutro>(&views->log, "win");
    // Shares the player of the plain win clip. Playing this one sets winOutro->playing, and a test
    // ends it there.
    std::shared_ptr<FakeOutro> winDoubleOutro =
        std::make_shared<FakeOutro>(&views->log, "win double", winOutro.get());
    std::shared_ptr<FakeOutro> looseOutro = std::make_shared<FakeOutro>(&views->log, "loose");
    std::shared_ptr<Popups::PopupWaitingQueueStream> popupQueue =
        std::make_shared<Popups::PopupWaitingQueueStream>();
    std::shared_ptr<PresentingPopups> presentingPopups = std::make_shared<PresentingPopups>();
    Popups::PopupData ratingPopup{"Rating", 0, 1, 1};
    std::shared_ptr<FakeButton> ratingButton = std::make_shared<FakeButton>();

    // Filled by StartScene and running from then on, so they also hold what happened during login
    // and loading; a test interested in later values clears the recorder or looks at the end.
    Testing::Recording<LevelStartData> initialized;
    Testing::Recording<LevelProgressData> progress;
    Testing::Recording<LevelStartData> begins;
    Testing::Recording<EndGameFlowEndedResult> results;
    Testing::Recording<ScoreData> score;
    Testing::Recording<int> credits;
    Testing::Recording<Ads::RewardedAdSourceType> rewardedRequests;
    Testing::Recording<Rx::Unit> interstitials;
    // Subscriptions put here are the first thing TearDown disposes, while the scene is still
    // whole.
    std::vector<Rx::Disposable> recordings;
};

}  // namespace FlowTesting
