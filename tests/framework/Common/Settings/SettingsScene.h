/*
 * Builds two nested containers around the fakes, so that tests exercise the user wiring through
 * clicks, toggles and recorded calls. A test first adjusts config, installer, preferences or the
 * fakes, then calls Start, which starts the application container and then the scene container
 * made from it. Stop followed by Start plays the part of a relaunch: the containers are new, while
 * the fakes and preferences belong to the fixture and carry over.
 */
#pragma once

#include "SettingsFakes.h"
#include "di/Container.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/Common/User/LoggedUserInstaller.h"
#include "framework/Common/User/UserInstaller.h"
#include "framework/Common/User/UserSandbox.h"
#include "support/Marble.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Testing {

// The game scene's user wiring with fake widgets and platform services: the application
// context (logged user, configuration) and a scene context running UserInstaller.
class SettingsScene : public UserSandbox {
protected:
    static inline const std::filesystem::path SourceTables =
        std::filesystem::path(VARNEL_CONTENT_DIR) / "localization";
    // Each id is both the key in the buttons map and the id the button is bound under, so it must
    // match what the code under test asks for.
    static constexpr const char* LanguageButtons[] = {"ButtonEn", "ButtonDe", "ButtonFr",
                                                      "ButtonIt", "ButtonSp", "ButtonPt"};

    SettingsScene() {
        for (const char* id : LanguageButtons)
            buttons[id] = std::make_shared<FakeButton>(id);
        for (const char* id : {"ButtonContact", "ButtonShare", "ButtonOtherApps"})
            buttons[id] = std::make_shared<FakeButton>(id);
        config.contactMail = "support@varnel.example";
        config.androidApplicationId = "games.varnel.arcade";
        config.attributionShareTracker = "abc123";
    }
    // Ends both contexts while the fakes they refer to are still alive.
    ~SettingsScene() override { Stop(); }

    // Starts the contexts; `prepare` may add bindings to the scene before it starts.
    void Start(const std::function<void(Di::Container&)>& prepare = {}) {
        application = std::make_unique<Di::Container>();
        application->Install<Common::User::LoggedUserInstaller>();
        application->Bind<Common::ApplicationConfig>().FromInstance(config);
        // ASSERT_TRUE returns from Start alone, which therefore has to be void; the calling test
        // goes on after a failure here.
        ASSERT_TRUE(application->Start());

        scene = application->CreateSubContainer();
        // A fresh one for each Start, since the previous one was handed to a scene that disposes
        // of it with its container.
        context = std::make_shared<Rx::CompositeDisposable>();
        scene->Bind<Rx::CompositeDisposable>().FromInstance(context).DisposeWithContainer();
        scene->Bind<Engine::IWallClock>().FromInstance(std::static_pointer_cast<Engine::IWallClock>(clock));
        scene->Bind<Engine::IUrlOpener>().FromInstance(urls);
        scene->Bind<Engine::IShareSheet>().FromInstance(share);
        scene->Bind<Engine::IHaptics>().FromInstance(haptics);
        scene->Bind<Common::User::IListenerVolume>().FromInstance(volume);
        scene->Bind<Common::User::ISoundAvailability>().FromInstance(soundAvailability);
        for (auto& [id, button] : buttons)
            scene->Bind<Common::UI::IButton>().WithId(id).FromInstance(
                std::static_pointer_cast<Common::UI::IButton>(button));
        // Both rate buttons are bound as one list under a single id, unlike the map's buttons,
        // which are bound one by one.
        scene->Bind<Common::UI::ButtonList>()
            .WithId("ButtonRateMe")
            .FromInstance(Common::UI::ButtonList{rateButtons.begin(), rateButtons.end()});
        scene->Bind<Common::UI::IToggle>()
            .WithId("ToggleSound")
            .FromInstance(std::static_pointer_cast<Common::UI::IToggle>(soundToggle));
        scene->Bind<Common::UI::IToggle>()
            .WithId("ToggleVibration")
            .FromInstance(std::static_pointer_cast<Common::UI::IToggle>(vibrationToggle));
        // Copied at Start, so changes to hintButtons or the installer's flags have to be made
        // before it.
        installer.useHintButtons = {hintButtons.begin(), hintButtons.end()};
        scene->Install(installer);
        // Runs after the regular bindings and before the scene starts, so that non-lazy bindings
        // added here are still created by scene->Start().
        if (prepare)
            prepare(*scene);
        Di::StartResult started = scene->Start();
        ASSERT_TRUE(started) << started.error;
    }
    void Stop() {
        // The scene goes first because it was created from the application container.
        scene.reset();
        application.reset();
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return scene->Resolve<T>();
    }
    // Subscribes and reads at once, so it relies on the stream delivering the current user on
    // subscription; with no user yet the result is null. Call it between Start and Stop.
    std::shared_ptr<Common::User::User> LoggedUser() {
        auto users = Record(application->Resolve<Common::User::IUserLoggedStream>());
        return users.Values().empty() ? nullptr : users.Values().back();
    }
    void LoadShippedTables() {
        ASSERT_TRUE(Localization::LocalizationManager::Instance().LoadDirectory(SourceTables));
    }

    // Looking up an id that is not in the map with operator[] inserts a null pointer, so use the
    // ids added by the constructor.
    std::map<std::string, std::shared_ptr<FakeButton>> buttons;
    std::vector<std::shared_ptr<FakeButton>> rateButtons{std::make_shared<FakeButton>("ButtonRateMe"),
                                                         std::make_shared<FakeButton>("ButtonRateMe")};
    std::vector<std::shared_ptr<FakeButton>> hintButtons{std::make_shared<FakeButton>("ButtonHint"),
                                                         std::make_shared<FakeButton>("ButtonHint")};
    std::shared_ptr<FakeToggle> soundToggle = std::make_shared<FakeToggle>("ToggleSound");
    std::shared_ptr<FakeToggle> vibrationToggle = std::make_shared<FakeToggle>("ToggleVibration");
    std::shared_ptr<FakeUrlOpener> urls = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<FakeShareSheet> share = std::make_shared<FakeShareSheet>();
    std::shared_ptr<FakeHaptics> haptics = std::make_shared<FakeHaptics>(true);
    std::shared_ptr<FakeListenerVolume> volume = std::make_shared<FakeListenerVolume>();
    std::shared_ptr<FakeSoundAvailability> soundAvailability = std::make_shared<FakeSoundAvailability>();
    Common::User::UserInstaller installer;
    std::shared_ptr<Rx::CompositeDisposable> context;
    // Declared before scene so that members are destroyed in the same order as in Stop: scene,
    // then application.
    std::unique_ptr<Di::Container> application;
    std::unique_ptr<Di::Container> scene;
};

}  // namespace Testing
