#pragma once

// The container's record of one binding statement and of the object behind it. Internal to
// the container: installers reach it only through BindingBuilder.

#include "di/IInitializable.h"
#include "di/Injection.h"
#include "rx/Disposable.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Di {
class Container;
}

namespace Di::Detail {

using ErasedPtr = std::shared_ptr<void>;

// Defined in Container.h: runs T's injection methods with parameters from the container.
template <typename T>
void InjectErased(Container& container, void* object);

// What the container needs to know about the concrete type of an object it holds, captured
// while the concrete type is still known at compile time.
struct ConcreteType {
    const std::type_info* type = nullptr;
    void (*inject)(Container&, void*) = nullptr;  // null when the type has no injection methods
    std::vector<Dependency> (*dependencies)() = nullptr;
    std::shared_ptr<IInitializable> (*asInitializable)(const ErasedPtr&) = nullptr;
    std::shared_ptr<Rx::IDisposable> (*asDisposable)(const ErasedPtr&) = nullptr;
    const void* (*identity)(const ErasedPtr&) = nullptr;  // address of the whole object
};

template <typename Role, typename C>
std::shared_ptr<Role> AsRole(const ErasedPtr& object) {
    auto typed = std::static_pointer_cast<C>(object);
    if constexpr (std::is_convertible_v<C*, Role*>)
        return typed;
    else if constexpr (std::is_polymorphic_v<C>)
        return std::dynamic_pointer_cast<Role>(typed);
    else
        return nullptr;
}

template <typename C>
const void* IdentityOf(const ErasedPtr& object) {
    auto* typed = static_cast<C*>(object.get());
    if constexpr (std::is_polymorphic_v<C>)
        return dynamic_cast<const void*>(typed);
    else
        return typed;
}

template <typename C>
constexpr auto InjectorOf() -> void (*)(Container&, void*) {
    if constexpr (HasInjectionMethods<C>)
        return &InjectErased<C>;
    else
        return nullptr;
}

template <typename C>
const ConcreteType& ConcreteTypeOf() {
    static const ConcreteType concrete{
        &typeid(C),
        InjectorOf<C>(),
        &DependenciesOf<C>,
        &AsRole<IInitializable, C>,
        &AsRole<Rx::IDisposable, C>,
        &IdentityOf<C>,
    };
    return concrete;
}

// One type an object is bound under, with the conversion from the concrete object to it.
struct Contract {
    const std::type_info* type = nullptr;
    ErasedPtr (*upcast)(const ErasedPtr&) = nullptr;
};

template <typename C, typename ContractType>
ErasedPtr Upcast(const ErasedPtr& object) {
    return std::shared_ptr<ContractType>(std::static_pointer_cast<C>(object));
}

enum class Source { None, Type, Instance, Method };

struct Provider {
    std::vector<Contract> contracts;
    std::string id;
    Source source = Source::None;
    const ConcreteType* concrete = nullptr;
    std::function<ErasedPtr(Container&)> create;  // Type and Method sources
    ErasedPtr instance;                           // the bound instance, or the single once created
    bool transient = false;
    bool nonLazy = false;
    bool injectInstance = false;
    bool disposeInstance = false;
    bool instanceInjected = false;
    bool resolving = false;             // being created or injected right now: asking again is a cycle
    std::size_t order = 0;              // binding order within its container
    std::vector<std::string> problems;  // mistakes in the binding statement, reported by Start
};

}  // namespace Di::Detail
