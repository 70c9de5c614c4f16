#pragma once

#include "di/Installer.h"
#include "framework/Common/Config/ApplicationConfig.h"

#include <memory>

namespace Rx {
class CompositeDisposable;
}

// Owns the application-wide disposables, bound under "ProjectDisposable" for whatever lives as
// long as the run; Dispose ends them when the run ends.
class ProjectInstaller : public Di::Installer {
public:
    static constexpr const char* ProjectDisposableId = "ProjectDisposable";

    ProjectInstaller();
    void InstallBindings(Di::Container& container) override;
    void Dispose();

private:
    std::shared_ptr<Rx::CompositeDisposable> _projectDisposable;
};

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
