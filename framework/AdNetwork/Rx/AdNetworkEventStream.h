#pragma once

#include "di/Id.h"
#include "engine/core/ApplicationFocus.h"
#include "engine/core/Keyboard.h"
#include "framework/Ads/Network/IAdNetwork.h"
#include "rx/Observable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ads::Network {

// Debug builds echo every ad event to the device log and screen and let the keyboard stand in
// for a rewarded video. A build without NDEBUG is one; the composition may say otherwise (--debug)
// through AdNetworkRxInstaller::debug.
#ifdef NDEBUG
inline constexpr bool AdNetworkDebugBuild = false;
#else
inline constexpr bool AdNetworkDebugBuild = true;
#endif

// The container id of that choice.
inline constexpr const char* AdNetworkDebugId = "AdNetworkDebug";
using AdNetworkDebugFlag = Di::OptionalId<"AdNetworkDebug", bool>;

inline bool IsAdNetworkDebug(const AdNetworkDebugFlag& flag) {
    return flag ? *flag : AdNetworkDebugBuild;
}

namespace Detail {

template <class... Args>
struct AdEventValue {
    using Type = ::Rx::Unit;
};
template <>
struct AdEventValue<std::string> {
    using Type = std::string;
};

// The SDK event as an observable: each subscriber adds its own handler when it subscribes and
// removes it when its subscription ends. Values arrive on the raising thread, so the next step
// must be one that takes them from any thread (ObserveOnMainThread).
template <class... Args>
::Rx::Observable<typename AdEventValue<Args...>::Type> FromAdEvent(std::shared_ptr<IAdNetwork> network,
                                                                   AdEvent<Args...> AdNetworkEvents::*event) {
    using T = typename AdEventValue<Args...>::Type;
    return ::Rx::Detail::MakeObservable<T>([network, event](::Rx::ObserverPtr<T> observer) {
        const auto id = (network->Events().*event).Add([observer](Args... args) {
            if constexpr (sizeof...(Args) == 0)
                observer->OnNext(::Rx::Unit{});
            else
                observer->OnNext(args...);
        });
        return ::Rx::Disposable::Create([network, event, id] { (network->Events().*event).Remove(id); });
    });
}

// `value` in every frame in which `key` goes down.
template <class T>
::Rx::Observable<T> KeyPresses(std::int32_t key, T value) {
    return ::Rx::EveryUpdate()
        .Where([key](std::int64_t) { return Engine::Keyboard::Instance().WentDown(key); })
        .Select([value](std::int64_t) { return value; });
}

// Each value waits, frame by frame from the next frame update, for a frame in which the
// application has focus; the waits run one after another, so nothing overtakes an earlier value.
template <class T>
::Rx::Observable<T> WaitForFocus(const ::Rx::Observable<T>& source) {
    return source.SelectConcat([](const T& value) {
        return ::Rx::EveryUpdate()
            .Where([](std::int64_t) { return Engine::ApplicationFocus::Instance().HasFocus(); })
            .Take(1)
            .Select([value](std::int64_t) { return value; });
    });
}

enum class Focus { Wait, DoNotWait };

// What every ad event stream is: the SDK event (merged with a debug source where one is given),
// moved to the main thread, then, for banner and interstitial events, held until focus. The
// composition is made at the first subscription and kept for every later one.
template <class T>
class AdNetworkEventStream : public virtual ::Rx::IObservable<T> {
public:
    using ::Rx::IObservable<T>::Subscribe;
    ::Rx::Disposable Subscribe(::Rx::ObserverPtr<T> observer) override {
        if (!_observable && _compose)
            _observable = std::exchange(_compose, {})();
        return _observable.Subscribe(std::move(observer));
    }

protected:
    template <class... Args>
    void Compose(std::shared_ptr<IAdNetwork> network, AdEvent<Args...> AdNetworkEvents::*event, Focus focus,
                 ::Rx::Observable<T> debugSource = {}) {
        _compose = [network = std::move(network), event, focus, debugSource] {
            ::Rx::Observable<T> events = FromAdEvent(network, event).ObserveOnMainThread();
            if (debugSource)
                events = events.Merge(debugSource.ObserveOnMainThread());
            return focus == Focus::Wait ? WaitForFocus(events) : events;
        };
    }

private:
    std::function<::Rx::Observable<T>()> _compose;
    ::Rx::Observable<T> _observable;
};

}  // namespace Detail

}  // namespace Ads::Network
