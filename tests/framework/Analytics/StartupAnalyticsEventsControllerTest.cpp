/*
 * Runs the start-up analytics bindings in an application container and checks how a logged user, a
 * fetched remote configuration and the build's version reach analytics, attribution and crash
 * reports. The fixture binds recording doubles and hand-fired streams before installing, with the
 * remote configuration stream optional. The installer tests bind just the user stream, so the
 * desktop services fill the open places, and they read the results back through the container.
 */
#include "AnalyticsDoubles.h"
#include "di/Container.h"
#include "framework/Analytics/DesktopAttributionSdk.h"
#include "framework/Analytics/DesktopCrashReporter.h"
#include "framework/Analytics/StartupAnalyticsEventsController.h"
#include "framework/Analytics/StartupAnalyticsInstaller.h"
#include "framework/Common/User/User.h"

#include <gtest/gtest.h>

namespace {

using Analytics::StartupAnalyticsEventsController;
using Testing::ManualStream;
using Testing::Sent;

// Owns its text because UserExperiment returns a reference, which has to stay valid as long as the
// object does.
class FixedRemoteConfig final : public Analytics::IRemoteConfig {
public:
    explicit FixedRemoteConfig(std::string experiment) : _experiment(std::move(experiment)) {}
    const std::string& UserExperiment() const override { return _experiment; }

private:
    std::string _experiment;
};

using UserLoggedStream = ManualStream<Common::User::IUserLoggedStream, std::shared_ptr<Common::User::User>>;
using RemoteConfigFetchedStream =
    ManualStream<Analytics::IRemoteConfigFetchedStream, std::shared_ptr<const Analytics::IRemoteConfig>>;

class StartupAnalyticsEventsControllerTest : public Testing::AnalyticsSandbox {
protected:
    // Ends the subscriptions before the stream members are destroyed.
    ~StartupAnalyticsEventsControllerTest() override { application.Dispose(); }

    void StartApplication(bool withRemoteConfig) {
        application.Bind<Common::User::IUserLoggedStream>().FromInstance(userLogged);
        // Left out in the login test, which shows that the application starts without a source of
        // remote configuration.
        if (withRemoteConfig)
            application.Bind<Analytics::IRemoteConfigFetchedStream>().FromInstance(remoteConfigFetched);
        application.Bind<Analytics::IAttributionSdk>().FromInstance(attribution);
        application.Bind<Analytics::ICrashReporter>().FromInstance(crashReporter);
        application.Install<Analytics::StartupAnalyticsInstaller>();
        ASSERT_TRUE(application.Start());
    }

    Di::Container application;
    std::shared_ptr<UserLoggedStream> userLogged = std::make_shared<UserLoggedStream>();
    std::shared_ptr<RemoteConfigFetchedStream> remoteConfigFetched =
        std::make_shared<RemoteConfigFetchedStream>();
};

TEST_F(StartupAnalyticsEventsControllerTest, ALoggedUserIsIdentifiedEverywhere) {
    StartApplication(/*withRemoteConfig=*/false);
    // Set after the start and before the login, so it is the login that has to pick it up.
    attribution->adid = "adid-7";
    auto user = std::make_shared<Common::User::User>(config, clock);
    // Refers to text inside the user, which the local shared pointer keeps alive to the end of the
    // test.
    const std::string& guid = user->Guid();

    userLogged->OnNext(user);

    // The order is part of the check. Five entries identify the user and the environment, and the
    // last two carry the attribution identifier.
    EXPECT_EQ(TakeSent(), (Sent{"id " + guid, "property environment=prod", "callback user_id=" + guid,
                                "crash user_id=" + guid, "crash environment=prod",
                                "property adjust_adid=adid-7", "crash adjust_adid=adid-7"}));
    EXPECT_EQ(StartupAnalyticsEventsController::SavedAdid(), "adid-7");

    // The identifier is remembered across instances: a second login does not send it again.
    userLogged->OnNext(user);
    // Seven entries the first time, less the two for the unchanged identifier, leaves five.
    EXPECT_EQ(TakeSent().size(), 5u);
}

TEST_F(StartupAnalyticsEventsControllerTest, EveryRemoteConfigurationSetsTheExperiment) {
    StartApplication(/*withRemoteConfig=*/true);

    remoteConfigFetched->OnNext(std::make_shared<FixedRemoteConfig>("B"));
    // A null configuration is skipped: it adds no entry between B and C and does not stop the
    // later one.
    remoteConfigFetched->OnNext(nullptr);
    remoteConfigFetched->OnNext(std::make_shared<FixedRemoteConfig>("C"));

    EXPECT_EQ(TakeSent(), (Sent{"property experiment=B", "crash experiment=B", "property experiment=C",
                                "crash experiment=C"}));
}

TEST(StartupAnalyticsInstallerTest, WithoutPlatformServicesTheDesktopOnesAreBound) {
    Testing::LogCapture log;
    Di::Container application;
    application.Bind<Common::User::IUserLoggedStream>().FromInstance(std::make_shared<UserLoggedStream>());
    application.Install<Analytics::StartupAnalyticsInstaller>();
    ASSERT_TRUE(application.Start());

    EXPECT_EQ(application.Resolve<Analytics::IAttributionSdk>()->Adid(), "");
    EXPECT_EQ(application.Resolve<Analytics::IInternetReachability>()->Reachability(),
              Analytics::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Asked for by its concrete type, since the test reads the stored values back through
    // UserMetadata.
    auto crashReporter = application.Resolve<Analytics::DesktopCrashReporter>();
    ASSERT_TRUE(crashReporter);
    crashReporter->SetUserMetadata("user_id", "guid-1");
    EXPECT_EQ(crashReporter->UserMetadata().at("user_id"), "guid-1");
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Information, "CrashReporter.SetUserMetadata(user_id, guid-1)"));
    application.Dispose();
}

// The build's version reaches analytics and every crash report at start-up, and stays out of the
// log: runs of two builds log the same lines.
TEST(StartupAnalyticsInstallerTest, TheAppVersionIsHandedOverAtStartUp) {
    Testing::LogCapture log;
    // The version is static state that is read during start-up, so it has to be set before Start.
    StartupAnalyticsEventsController::SetAppVersion("9.8.7");
    Di::Container application;
    application.Bind<Common::User::IUserLoggedStream>().FromInstance(std::make_shared<UserLoggedStream>());
    application.Install<Analytics::StartupAnalyticsInstaller>();
    ASSERT_TRUE(application.Start());
    // Cleared so that later tests in the same process do not inherit it. The checks below still
    // find 9.8.7, which shows that it was handed over during Start.
    StartupAnalyticsEventsController::SetAppVersion("");

    EXPECT_EQ(Firebase::Analytics::FirebaseAnalytics::Instance().AppVersion(), "9.8.7");
    // The value was stored during start-up, so this has to be the very instance that the
    // controller was given.
    auto crashReporter = application.Resolve<Analytics::DesktopCrashReporter>();
    ASSERT_TRUE(crashReporter);
    EXPECT_EQ(crashReporter->UserMetadata().at("app_version"), "9.8.7");
    // SetUserMetadata logs its key and value, as the test above shows, so the version has to reach
    // the reporter without such a line.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("9.8.7"), std::string::npos) << line.text;
    application.Dispose();
}

}  // namespace
