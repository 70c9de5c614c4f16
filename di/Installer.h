#pragma once

namespace Di {

class Container;

// Declares the bindings of one feature. Reading InstallBindings tells the feature's whole
// wiring. An installer may have injection methods (InjectBase/Init): the container fills them
// from what is already bound (typically the parent's bindings) before InstallBindings runs.
// Other installers are pulled in with container.Install<OtherInstaller>(args...).
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace Di
