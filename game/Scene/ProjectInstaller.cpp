/*
 * Keeps the disposables that live as long as the application and ends them together, either
 * through the installer's Dispose or when the list is destroyed.
 */
#include "game/Scene/ProjectInstaller.h"

#include "di/Container.h"

#include <utility>

ProjectDisposables::~ProjectDisposables() {
    Dispose();
}

void ProjectDisposables::Add(Rx::Disposable item) {
    if (item.IsEmpty())
        return;
    if (_disposed) {
        item.Dispose();
        return;
    }
    _items.push_back(std::move(item));
}

// Can be called again without harm, as the destructor does after an explicit Dispose: the list is
// then empty.
void ProjectDisposables::Dispose() {
    _disposed = true;
    // Whatever a disposal adds meanwhile is disposed at once, since the list is already disposed.
    std::vector<Rx::Disposable> items = std::exchange(_items, {});
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        it->Dispose();
}

ProjectInstaller::ProjectInstaller() : _projectDisposable(std::make_shared<ProjectDisposables>()) {}

void ProjectInstaller::InstallBindings(Di::Container& container) {
    // The container shares this list with the installer, so what is added through the binding is
    // ended by Dispose below.
    container.Bind<ProjectDisposables>().WithId(ProjectDisposableId).FromInstance(_projectDisposable);
}

void ProjectInstaller::Dispose() {
    _projectDisposable->Dispose();
}
