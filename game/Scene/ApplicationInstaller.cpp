/*
 * Fills the application's container in one pass: the project's bindings, the configuration, the
 * default remote configuration, the streams that serve remote values, and last the logged user and
 * the startup analytics. The configuration given to the constructor must not be null, as the
 * default remote configuration is read from it here.
 */
#include "game/Scene/ApplicationInstaller.h"

#include "di/Container.h"
#include "engine/core/Log.h"
#include "framework/Analytics/StartupAnalyticsInstaller.h"
#include "framework/Common/User/LoggedUserInstaller.h"
#include "game/RemoteConfig/AdParametersConfigStream.h"
#include "game/RemoteConfig/CreditsRewardConfigStream.h"
#include "game/RemoteConfig/DailyBonusConfigStream.h"
#include "game/RemoteConfig/LocalNotificationConfigStream.h"
#include "game/RemoteConfig/RatingConfigStream.h"
#include "game/RemoteConfig/RemoteConfig.h"
#include "game/RemoteConfig/RemoteConfigFetchedStream.h"
#include "game/RemoteConfig/RemoteConfigStream.h"
#include "rx/CompositeDisposable.h"

void ApplicationInstaller::InstallBindings(Di::Container& container) {
    // This installer is a member, unlike the two at the end, because Dispose is forwarded to it
    // after the bindings are made.
    container.Install(_project);
    // The application-wide streams keep their connections in the application's own container of
    // disposables; each scene binds its own.
    container.Bind<Rx::CompositeDisposable>().AsSingle();
    container.Bind<Common::ApplicationConfig>().FromInstance(_applicationConfig);

    // An unreadable default configuration leaves the built-in record defaults.
    auto defaults = RemoteConfig::FromJson(_applicationConfig->DefaultRemoteConfig());
    // Both branches below fill this pointer, so the container is handed a real object even when
    // the text cannot be parsed.
    std::shared_ptr<RemoteConfig> defaultRemoteConfig;
    if (defaults) {
        defaultRemoteConfig = std::make_shared<RemoteConfig>(defaults.Value());
    } else {
        // The parse error is logged and the installation goes on.
        Engine::Log::ErrorFormat("Default remote configuration: {0}", defaults.Error());
        defaultRemoteConfig = std::make_shared<RemoteConfig>();
    }
    container.Bind<RemoteConfig>().FromInstance(defaultRemoteConfig);

    // Each stream from here on is bound under its own type and its interface as one shared object.
    // NonLazy has it created even if nothing asks for it.
    container.BindInterfacesAndSelfTo<RemoteConfigFetchedStream, Analytics::IRemoteConfigFetchedStream>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<RemoteConfigStream, IRemoteConfigStream>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<AdParametersConfigStream, Ads::IAdParametersConfigStream>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<DailyBonusConfigStream, DailyBonus::IDailyBonusConfigStream>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<CreditsRewardConfigStream, Common::User::ICreditsRewardConfigStream>()
        .AsSingle()
        .NonLazy();
    container
        .BindInterfacesAndSelfTo<LocalNotificationConfigStream,
                                 Notifications::ILocalNotificationConfigStream>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<RatingConfigStream, Rating::IRatingConfigStream>().AsSingle().NonLazy();

    // Needed for the length of this call alone, so a local is enough.
    Common::User::LoggedUserInstaller loggedUser;
    container.Install(loggedUser);
    // Who plays, told to analytics at every login (the desktop services stand in for the SDKs).
    Analytics::StartupAnalyticsInstaller startupAnalytics;
    container.Install(startupAnalytics);
}
