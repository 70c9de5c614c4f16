#pragma once

#include "di/Installer.h"

namespace Common::User {

// Binds the logged-user stream in the application context, so that it outlives scenes.
class LoggedUserInstaller : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Common::User
