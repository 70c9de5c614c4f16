#pragma once

#include "rx/detail/ObservableClass.h"
#include "rx/detail/Sink.h"

#include <exception>
#include <stdexcept>
#include <type_traits>

namespace Rx {

// One value, then completion, delivered during Subscribe.
template <class T>
Observable<std::decay_t<T>> Return(T&& value) {
    using V = std::decay_t<T>;
    return Detail::MakeObservable<V>([value = V(std::forward<T>(value))](ObserverPtr<V> observer) {
        observer->OnNext(value);
        observer->OnCompleted();
        return Disposable{};
    });
}

// Completes at once.
template <class T>
Observable<T> Empty() {
    return Detail::MakeObservable<T>([](ObserverPtr<T> observer) {
        observer->OnCompleted();
        return Disposable{};
    });
}

// Never produces anything.
template <class T>
Observable<T> Never() {
    return Detail::MakeObservable<T>([](ObserverPtr<T>) { return Disposable{}; });
}

// Fails at once with `error`.
template <class T>
Observable<T> Throw(std::exception_ptr error) {
    return Detail::MakeObservable<T>([error](ObserverPtr<T> observer) {
        observer->OnError(error);
        return Disposable{};
    });
}
template <class T, class E>
requires std::derived_from<std::decay_t<E>, std::exception> Observable<T> Throw(E&& error) {
    return Throw<T>(std::make_exception_ptr(std::forward<E>(error)));
}

// Calls `factory` (returning an observable source) anew for every subscriber; a throw becomes
// the subscriber's error.
template <class F>
auto Defer(F factory) -> Observable<ValueOf<std::invoke_result_t<F&>>> {
    using T = ValueOf<std::invoke_result_t<F&>>;
    return Detail::MakeObservable<T>([factory = std::move(factory)](ObserverPtr<T> observer) mutable {
        Observable<T> source;
        try {
            source = AsObservable(factory());
        } catch (...) {
            observer->OnError(std::current_exception());
            return Disposable{};
        }
        return source.Subscribe(std::move(observer));
    });
}

namespace Detail {

// What Create hands to its subscribe function: drops whatever comes after the end or after
// the subscription was disposed, and disposes the function's own resource on both.
template <class T>
class CreateSink final : public SinkBase<T>, public IObserver<T>, public IDisposable {
public:
    explicit CreateSink(ObserverPtr<T> downstream) : SinkBase<T>(std::move(downstream)) {}
    void OnNext(const T& value) override { this->ForwardNext(value); }
    void OnError(std::exception_ptr error) override { this->ForwardError(error); }
    void OnCompleted() override { this->ForwardCompleted(); }
    void Dispose() override { this->Finish(); }
    void SetResource(Disposable resource) {
        if (this->IsDone()) {
            resource.Dispose();
        } else {
            _resource = std::move(resource);
        }
    }

private:
    void ReleaseUpstream() override { std::exchange(_resource, {}).Dispose(); }
    Disposable _resource;
};

}  // namespace Detail

// An observable from a function `subscribe(ObserverPtr<T>) -> Disposable` that pushes values
// to the observer it is given, now or later; the returned handle is disposed when the
// subscription ends.
template <class T, class F>
Observable<T> Create(F subscribe) {
    return Detail::MakeObservable<T>([subscribe = std::move(subscribe)](ObserverPtr<T> observer) mutable {
        auto sink = std::make_shared<Detail::CreateSink<T>>(std::move(observer));
        std::exception_ptr error;
        Disposable resource;
        if (!Detail::Guarded([&] { resource = subscribe(ObserverPtr<T>(sink)); }, error))
            sink->OnError(error);
        sink->SetResource(std::move(resource));
        return Disposable::Weak(sink);
    });
}

}  // namespace Rx
