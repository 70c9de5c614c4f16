/*
 * Turns the signature of an injection method into types and data the container can work with.
 * Parameter maps each accepted parameter form to a value type, an identifier, an optional flag and
 * a Wrap function. MethodParameters takes a member-function pointer apart and offers the result
 * twice: as Signature, from which Container::CallWith resolves and passes the arguments, and
 * through Describe, as a list of Dependency records. Both go through ParameterOf, so the listed
 * dependencies and the real call ask for the same things.
 */
#pragma once

// How the container reads an injection method: which parameters it takes and what each one
// asks of the container. Internal to the container.

#include "di/Access.h"
#include "di/Id.h"
#include "di/Optional.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Di::Detail {

// One parameter of an injection method, as the container's checks see it.
struct Dependency {
    const std::type_info* type = nullptr;
    // Not owned: it views the characters of a template argument, which live as long as the
    // program, or is empty.
    std::string_view id;
    bool optional = false;
};

// Depends on the template parameter, so a static_assert using it fires only when that template is
// instantiated.
template <typename>
inline constexpr bool AlwaysFalse = false;

template <typename P>
struct Parameter {
    static_assert(AlwaysFalse<P>,
                  "An injection parameter is std::shared_ptr<T>, Di::Id<\"id\", T>, Di::Optional<T> or "
                  "Di::OptionalId<\"id\", T>");
};

// typeid ignores const, so std::shared_ptr<const T> asks for the same binding as
// std::shared_ptr<T>.
template <typename T>
struct Parameter<std::shared_ptr<T>> {
    using Value = T;
    static constexpr std::string_view id{};
    static constexpr bool optional = false;
    static std::shared_ptr<T> Wrap(std::shared_ptr<T> value) { return value; }
};

template <FixedString Name, typename T>
struct Parameter<Id<Name, T>> {
    using Value = T;
    static constexpr std::string_view id = Id<Name, T>::Identifier();
    static constexpr bool optional = false;
    static Id<Name, T> Wrap(std::shared_ptr<T> value) { return Id<Name, T>(std::move(value)); }
};

template <typename T>
struct Parameter<Optional<T>> {
    using Value = T;
    static constexpr std::string_view id{};
    static constexpr bool optional = true;
    // A null value is allowed here and gives a handle that tests false.
    static Optional<T> Wrap(std::shared_ptr<T> value) { return Optional<T>(std::move(value)); }
};

template <FixedString Name, typename T>
struct Parameter<OptionalId<Name, T>> {
    using Value = T;
    static constexpr std::string_view id = OptionalId<Name, T>::Identifier();
    static constexpr bool optional = true;
    static OptionalId<Name, T> Wrap(std::shared_ptr<T> value) {
        return OptionalId<Name, T>(std::move(value));
    }
};

// Strips const and references, so const std::shared_ptr<T>& selects the same specialization as
// std::shared_ptr<T> instead of failing in the primary template.
template <typename Arg>
using ParameterOf = Parameter<std::remove_cvref_t<Arg>>;

// The parameter list of an injection method, read from its member-function pointer.
template <typename Method>
struct MethodParameters {
    static_assert(AlwaysFalse<Method>, "Init and InjectBase must be non-static member functions");
};
template <typename R, typename C, typename... Args>
struct MethodParameters<R (C::*)(Args...)> {
    using Signature = void(Args...);
    // The comma fold appends in declaration order: Init(std::shared_ptr<A>,
    // Di::Id<"EndOfGameTiming", int>) adds {A, empty, false}, then {int, "EndOfGameTiming",
    // false}. A method without parameters adds nothing.
    static void Describe(std::vector<Dependency>& out) {
        (out.push_back({&typeid(typename ParameterOf<Args>::Value), ParameterOf<Args>::id,
                        ParameterOf<Args>::optional}),
         ...);
    }
};
// const and noexcept are part of the member-function type, so each combination needs its own
// specialization to reach the shared one.
template <typename R, typename C, typename... Args>
struct MethodParameters<R (C::*)(Args...) const> : MethodParameters<R (C::*)(Args...)> {};
template <typename R, typename C, typename... Args>
struct MethodParameters<R (C::*)(Args...) noexcept> : MethodParameters<R (C::*)(Args...)> {};
template <typename R, typename C, typename... Args>
struct MethodParameters<R (C::*)(Args...) const noexcept> : MethodParameters<R (C::*)(Args...)> {};

// Makes a declared but unreachable method a build error, so that its injection is not silently
// skipped.
template <typename T>
constexpr void CheckReachable() {
    if constexpr (DeclaresInjectBase<T>) {
        static_assert(Access::CanReachInjectBase<T>,
                      "InjectBase must be one non-template member function the container can reach: "
                      "make it public or declare `friend class Di::Access;`");
    }
    if constexpr (DeclaresInit<T>) {
        static_assert(Access::CanReachInit<T>,
                      "Init must be one non-template member function the container can reach: make it "
                      "public or declare `friend class Di::Access;`");
    }
}

template <typename T>
inline constexpr bool HasInjectionMethods = DeclaresInjectBase<T> || DeclaresInit<T>;

// Every parameter of T's injection methods, InjectBase's first.
template <typename T>
std::vector<Dependency> DependenciesOf() {
    // Stays empty for a type without injection methods; otherwise it follows the order in which
    // Container::InjectMembers calls them.
    std::vector<Dependency> dependencies;
    if constexpr (HasInjectionMethods<T>) {
        CheckReachable<T>();
        if constexpr (DeclaresInjectBase<T>)
            MethodParameters<decltype(Access::InjectBaseMethod<T>())>::Describe(dependencies);
        if constexpr (DeclaresInit<T>)
            MethodParameters<decltype(Access::InitMethod<T>())>::Describe(dependencies);
    }
    return dependencies;
}

}  // namespace Di::Detail
