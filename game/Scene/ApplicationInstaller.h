#pragma once

#include "di/Installer.h"
#include "framework/Common/Config/ApplicationConfig.h"
#include "game/Scene/ProjectInstaller.h"

#include <memory>

// The application context, which outlives the game scene: the configuration, the default remote
// configuration with the remote configuration streams, and the logged user.
class ApplicationInstaller : public Di::Installer {
public:
    static constexpr const char* ProjectDisposableId = ProjectInstaller::ProjectDisposableId;

    explicit ApplicationInstaller(std::shared_ptr<Common::ApplicationConfig> applicationConfig)
        : _applicationConfig(std::move(applicationConfig)) {}

    void InstallBindings(Di::Container& container) override;
    // Ends the application-wide disposables (at the end of the run).
    void Dispose() { _project.Dispose(); }

private:
    std::shared_ptr<Common::ApplicationConfig> _applicationConfig;
    ProjectInstaller _project;
};
