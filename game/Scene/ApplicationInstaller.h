#pragma once

#include "di/Installer.h"
#include "framework/Common/Config/ApplicationConfig.h"

#include <memory>

// The application context, which outlives the game scene: the configuration, the default remote
// configuration with the remote configuration streams, and the logged user.
class ApplicationInstaller : public Di::Installer {
public:
    static constexpr const char* ProjectDisposableId = "ProjectDisposable";

    explicit ApplicationInstaller(std::shared_ptr<Common::ApplicationConfig> applicationConfig)
        : _applicationConfig(std::move(applicationConfig)) {}

    void InstallBindings(Di::Container& container) override;

private:
    std::shared_ptr<Common::ApplicationConfig> _applicationConfig;
};
