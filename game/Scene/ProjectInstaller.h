#pragma once

#include "di/Installer.h"
#include "rx/Disposable.h"

#include <memory>
#include <vector>

// The application-wide disposables, released newest first: what was added last was usually built
// on what came before it, so it must end while its sources still run. Once disposed the list stays
// disposed, and a late addition is disposed at once.
class ProjectDisposables final : public Rx::IDisposable {
public:
    ProjectDisposables() = default;
    ProjectDisposables(const ProjectDisposables&) = delete;
    ProjectDisposables& operator=(const ProjectDisposables&) = delete;
    ~ProjectDisposables() override;

    void Add(Rx::Disposable item);
    void Dispose() override;

    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Rx::Disposable> _items;
    bool _disposed = false;
};

// Owns the application-wide disposables, bound under "ProjectDisposable" for whatever lives as
// long as the run; Dispose ends them when the run ends.
class ProjectInstaller : public Di::Installer {
public:
    static constexpr const char* ProjectDisposableId = "ProjectDisposable";

    ProjectInstaller();
    void InstallBindings(Di::Container& container) override;
    void Dispose();

private:
    std::shared_ptr<ProjectDisposables> _projectDisposable;
};
