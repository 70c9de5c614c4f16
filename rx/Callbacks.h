#pragma once

#include "rx/Disposable.h"
#include "rx/IObserver.h"

#include <concepts>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

namespace Rx {

// A value callback takes the value, or nothing at all (handy for streams of Unit).
template <class F, class T>
concept NextCallback = std::is_invocable_v<F&, const T&> || std::is_invocable_v<F&>;
template <class F>
concept ErrorCallback = std::is_invocable_v<F&, std::exception_ptr>;
template <class F>
concept CompletedCallback = std::is_invocable_v<F&>;

namespace Detail {

// The text of an error for the log: what() of a standard exception, else a fixed text.
std::string DescribeError(const std::exception_ptr& error);
// An error nobody handles ends its subscription and is logged instead of thrown at the game.
void LogUnhandledError(const std::exception_ptr& error);
// A subscriber's callback threw: logged, and the subscription goes on.
void LogCallbackFailure(const std::exception_ptr& error);

template <class T, class F>
void InvokeNext(F& f, const T& value) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
        f(value);
    } else {
        f();
    }
}

struct IgnoreValue {
    template <class... A>
    void operator()(const A&...) const {}
};
struct LogError {
    void operator()(std::exception_ptr error) const { LogUnhandledError(error); }
};
struct IgnoreCompletion {
    void operator()() const {}
};

// The end of every chain built from callbacks. It enforces the observer grammar, stops on
// Dispose even while the source is mid-emission, and releases the upstream subscription as
// soon as the sequence ends, so finished subscriptions do not linger in their subjects.
template <class T, class N, class E, class C>
class CallbackObserver final : public IObserver<T>, public IDisposable {
public:
    CallbackObserver(N onNext, E onError, C onCompleted)
        : _onNext(std::move(onNext)), _onError(std::move(onError)), _onCompleted(std::move(onCompleted)) {}

    void OnNext(const T& value) override {
        if (_stopped)
            return;
        try {
            InvokeNext(_onNext, value);
        } catch (...) {
            LogCallbackFailure(std::current_exception());
        }
    }
    void OnError(std::exception_ptr error) override {
        if (!Stop())
            return;
        try {
            _onError(error);
        } catch (...) {
            LogCallbackFailure(std::current_exception());
        }
    }
    void OnCompleted() override {
        if (!Stop())
            return;
        try {
            _onCompleted();
        } catch (...) {
            LogCallbackFailure(std::current_exception());
        }
    }
    void Dispose() override { Stop(); }

    // The source may end the sequence inside Subscribe, before its handle exists.
    void SetUpstream(Disposable upstream) {
        if (_stopped) {
            upstream.Dispose();
        } else {
            _upstream = std::move(upstream);
        }
    }

private:
    bool Stop() {
        if (_stopped)
            return false;
        _stopped = true;
        std::exchange(_upstream, {}).Dispose();
        return true;
    }

    N _onNext;
    E _onError;
    C _onCompleted;
    Disposable _upstream;
    bool _stopped = false;
};

template <class T, class Source, class N, class E, class C>
Disposable SubscribeCallbacks(Source& source, N onNext, E onError, C onCompleted) {
    auto observer = std::make_shared<CallbackObserver<T, N, E, C>>(std::move(onNext), std::move(onError),
                                                                   std::move(onCompleted));
    observer->SetUpstream(source.Subscribe(ObserverPtr<T>(observer)));
    return Disposable::Weak(observer);
}

}  // namespace Detail
}  // namespace Rx
