#pragma once

#include "rx/Observable.h"

#include <optional>
#include <tuple>
#include <type_traits>

namespace Common {
namespace Detail {

// Values that can be null: pointers, smart pointers, functions, optionals. Every other value
// is never null.
template <class T>
bool IsNull(const T& value) {
    if constexpr (requires { value == nullptr; }) {
        return value == nullptr;
    } else if constexpr (requires { value.has_value(); }) {
        return !value.has_value();
    } else {
        return false;
    }
}

}  // namespace Detail

// The named composition operators of the feature streams: each is a fixed use of a library
// operator, so that a stream's injection method reads as a chain of named steps. The first
// argument is the source; any observable source works (an Observable, a stream interface
// pointer, a subject).
class RxExtensions {
public:
    RxExtensions() = delete;

    // Passes the values that are not null; for value records, every value.
    template <::Rx::ObservableSource S>
    static ::Rx::Observable<::Rx::ValueOf<S>> WhereNotNull(const S& source) {
        return ::Rx::AsObservable(source).Where([](const auto& v) { return !Detail::IsNull(v); });
    }
    // Passes only null values.
    template <::Rx::ObservableSource S>
    static ::Rx::Observable<::Rx::ValueOf<S>> WhereNull(const S& source) {
        return ::Rx::AsObservable(source).Where([](const auto& v) { return Detail::IsNull(v); });
    }
    template <::Rx::ObservableSource S>
    requires std::same_as < ::Rx::ValueOf<S>,
    bool > static ::Rx::Observable<bool> WhereTrue(const S& source) {
        return ::Rx::AsObservable(source).Where([](bool v) { return v; });
    }
    template <::Rx::ObservableSource S>
    requires std::same_as < ::Rx::ValueOf<S>,
    bool > static ::Rx::Observable<bool> WhereFalse(const S& source) {
        return ::Rx::AsObservable(source).Where([](bool v) { return !v; });
    }

    // Combine-latest: once both have a value, each value of either emits (latest left, latest right).
    template <::Rx::ObservableSource S, ::Rx::ObservableSource R>
    static ::Rx::Observable<std::tuple<::Rx::ValueOf<S>, ::Rx::ValueOf<R>>> CombineLatestToTuple(
        const S& source, const R& rightObservable) {
        using L = ::Rx::ValueOf<S>;
        using Rv = ::Rx::ValueOf<R>;
        return ::Rx::AsObservable(source).CombineLatest(
            rightObservable, [](const L& l, const Rv& r) { return std::tuple<L, Rv>(l, r); });
    }
    // Combine-latest emitting the latest left value (a right change re-emits the current left).
    template <::Rx::ObservableSource S, ::Rx::ObservableSource R>
    static ::Rx::Observable<::Rx::ValueOf<S>> CombineLatestSelectLeft(const S& source,
                                                                      const R& rightObservable) {
        return ::Rx::AsObservable(source).CombineLatest(rightObservable,
                                                        [](const auto& l, const auto&) { return l; });
    }
    template <::Rx::ObservableSource S, ::Rx::ObservableSource R>
    static ::Rx::Observable<::Rx::ValueOf<R>> CombineLatestSelectRight(const S& source,
                                                                       const R& rightObservable) {
        return ::Rx::AsObservable(source).CombineLatest(rightObservable,
                                                        [](const auto&, const auto& r) { return r; });
    }
    template <::Rx::ObservableSource S, ::Rx::ObservableSource R>
    static ::Rx::Observable<::Rx::Unit> CombineLatestSelectUnit(const S& source, const R& rightObservable) {
        return ::Rx::AsObservable(source).CombineLatest(
            rightObservable, [](const auto&, const auto&) { return ::Rx::Unit{}; });
    }

    // With-latest-from: each left value with the latest right one; left values before the right
    // has produced anything are dropped; completes with the left.
    template <::Rx::ObservableSource S, ::Rx::ObservableSource R>
    static ::Rx::Observable<std::tuple<::Rx::ValueOf<S>, ::Rx::ValueOf<R>>> WithLatestFromToTuple(
        const S& source, const R& rightObservable) {
        using L = ::Rx::ValueOf<S>;
        using Rv = ::Rx::ValueOf<R>;
        return ::Rx::AsObservable(source).WithLatestFrom(
            rightObservable, [](const L& l, const Rv& r) { return std::tuple<L, Rv>(l, r); });
    }
    // With-latest-from on a pair source, flattened: (first, second, latest right).
    template <::Rx::ObservableSource S, ::Rx::ObservableSource R>
    static auto WithLatestFromToTupleFlat(const S& source, const R& rightObservable)
        -> ::Rx::Observable<std::tuple<std::tuple_element_t<0, ::Rx::ValueOf<S>>,
                                       std::tuple_element_t<1, ::Rx::ValueOf<S>>, ::Rx::ValueOf<R>>> {
        using L = ::Rx::ValueOf<S>;
        using Rv = ::Rx::ValueOf<R>;
        using Flat = std::tuple<std::tuple_element_t<0, L>, std::tuple_element_t<1, L>, Rv>;
        return ::Rx::AsObservable(source).WithLatestFrom(
            rightObservable, [](const L& l, const Rv& r) { return Flat(std::get<0>(l), std::get<1>(l), r); });
    }
    // With-latest-from emitting the left value once the right has produced one.
    template <::Rx::ObservableSource S, ::Rx::ObservableSource R>
    static ::Rx::Observable<::Rx::ValueOf<S>> WithLatestFromSelectLeft(const S& source,
                                                                       const R& rightObservable) {
        return ::Rx::AsObservable(source).WithLatestFrom(rightObservable,
                                                         [](const auto& l, const auto&) { return l; });
    }
    // With-latest-from emitting the latest right value on each left value: the state at an event.
    template <::Rx::ObservableSource S, ::Rx::ObservableSource R>
    static ::Rx::Observable<::Rx::ValueOf<R>> WithLatestFromSelectRight(const S& source,
                                                                        const R& rightObservable) {
        return ::Rx::AsObservable(source).WithLatestFrom(rightObservable,
                                                         [](const auto&, const auto& r) { return r; });
    }
};

}  // namespace Common
