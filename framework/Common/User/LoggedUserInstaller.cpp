/*
 * Binds one shared stream object under both its reading and publishing interfaces, so the two
 * sides meet in it.
 */
#include "framework/Common/User/LoggedUserInstaller.h"

#include "di/Container.h"
#include "framework/Common/User/UserLoggedStream.h"

namespace Common::User {

void LoggedUserInstaller::InstallBindings(Di::Container& container) {
    container.BindInterfacesAndSelfTo<UserLoggedStream, IUserLoggedStream, IUserLogger>()
        .AsSingle()
        .NonLazy();
}

}  // namespace Common::User
