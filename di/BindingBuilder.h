#pragma once

#include "di/Provider.h"
#include "di/TypeName.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Di {

namespace Detail {
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace Detail

// The fluent end of Container::Bind and its siblings. `Self` is the type created when no
// source is given; `Contracts` are the types the binding answers to. Every statement edits the
// binding in place; mistakes (two sources, a null instance) are kept and reported by Start().
//
// Sources (one per binding; default: the container creates `Self`):
//   To<Impl>()             the container creates Impl, then injects it
//   FromInstance(ptr)      this very object; not injected unless Inject(), never disposed
//                          unless DisposeWithContainer()
//   FromInstance(value)    a copy of the value (numbers, records, lists)
//   FromMethod(f)          f(Container&) -> std::shared_ptr<U>; the result is injected
// Scope: AsSingle() (the default: one object for every request) or AsTransient() (a new one
// per request, injected but neither initialised nor disposed by the container).
template <typename Self, typename... Contracts>
class BindingBuilder {
public:
    explicit BindingBuilder(Detail::Provider& provider) : _provider(provider) {
        if constexpr (std::is_default_constructible_v<Self> && !std::is_abstract_v<Self>)
            SetCreated<Self>();
    }

    // The identifier applies to every type the binding answers to.
    BindingBuilder& WithId(std::string_view id) {
        _provider.id = std::string(id);
        return *this;
    }

    template <typename Impl>
    BindingBuilder& To() {
        static_assert((std::is_convertible_v<Impl*, Contracts*> && ...),
                      "To<Impl>: Impl must derive (publicly, unambiguously) from every bound type");
        static_assert(std::is_default_constructible_v<Impl> && !std::is_abstract_v<Impl>,
                      "To<Impl>: the container creates Impl with its default constructor");
        ChangeSource();
        SetCreated<Impl>();
        return *this;
    }

    template <typename U>
    BindingBuilder& FromInstance(std::shared_ptr<U> instance) {
        static_assert((std::is_convertible_v<U*, Contracts*> && ...),
                      "FromInstance: the instance must derive from every bound type");
        ChangeSource();
        if (!instance)
            _provider.problems.push_back(ContractName() + " is bound to a null instance");
        _provider.source = Detail::Source::Instance;
        SetConcrete<U>();
        _provider.instance = std::move(instance);
        _provider.create = nullptr;
        return *this;
    }

    template <typename V>
    requires(!Detail::IsSharedPtr<std::remove_cvref_t<V>>::value &&
             std::is_constructible_v<Self, V&&>) BindingBuilder& FromInstance(V&& value) {
        return FromInstance(std::make_shared<Self>(std::forward<V>(value)));
    }

    template <typename F>
    BindingBuilder& FromMethod(F method) {
        using Result = std::invoke_result_t<F&, Container&>;
        static_assert(Detail::IsSharedPtr<Result>::value,
                      "FromMethod: the factory returns std::shared_ptr<U> and takes Di::Container&");
        using U = typename Result::element_type;
        static_assert((std::is_convertible_v<U*, Contracts*> && ...),
                      "FromMethod: the factory's result must derive from every bound type");
        ChangeSource();
        _provider.source = Detail::Source::Method;
        SetConcrete<U>();
        _provider.create = [method = std::move(method)](Container& container) mutable -> Detail::ErasedPtr {
            return method(container);
        };
        return *this;
    }

    BindingBuilder& AsSingle() {
        _provider.transient = false;
        return *this;
    }
    BindingBuilder& AsTransient() {
        _provider.transient = true;
        return *this;
    }
    // Created (and injected) when the container starts, in binding order, instead of on first
    // request.
    BindingBuilder& NonLazy() {
        _provider.nonLazy = true;
        return *this;
    }
    // For FromInstance: run the instance's injection methods when the container starts (or when
    // it is first asked for, if earlier). Objects the container creates are always injected.
    BindingBuilder& Inject() {
        _provider.injectInstance = true;
        return *this;
    }
    // For FromInstance: dispose the instance when the container ends. Objects the container
    // creates are always disposed.
    BindingBuilder& DisposeWithContainer() {
        _provider.disposeInstance = true;
        return *this;
    }

private:
    template <typename C>
    void SetConcrete() {
        _provider.concrete = &Detail::ConcreteTypeOf<C>();
        std::size_t index = 0;
        ((_provider.contracts[index++].upcast = &Detail::Upcast<C, Contracts>), ...);
    }

    template <typename C>
    void SetCreated() {
        _provider.source = Detail::Source::Type;
        SetConcrete<C>();
        _provider.instance = nullptr;
        _provider.create = [](Container&) -> Detail::ErasedPtr { return std::make_shared<C>(); };
    }

    // The implicit default source may be replaced once; a second explicit one is a mistake.
    void ChangeSource() {
        if (_sourceGiven)
            _provider.problems.push_back(ContractName() + " is given more than one source");
        _sourceGiven = true;
    }

    std::string ContractName() const { return TypeName(*_provider.contracts.front().type); }

    Detail::Provider& _provider;
    bool _sourceGiven = false;
};

}  // namespace Di
