/*
 * Passes the accept flag through one behaviour subject that serves as both observer and
 * observable.
 */
#pragma once

#include "framework/Android/INativeBackClickEnableStream.h"
#include "rx/BehaviorSubject.h"

#include <exception>

namespace Android {

// Starts accepting the back key; replays the latest value to each subscriber.
class NativeBackClickEnableStream : public INativeBackClickEnableStream {
public:
    using ::Rx::IObservable<bool>::Subscribe;
    ::Rx::Disposable Subscribe(::Rx::ObserverPtr<bool> observer) override {
        return _subject.Subscribe(std::move(observer));
    }

    void OnNext(const bool& enabled) override { _subject.OnNext(enabled); }
    void OnError(std::exception_ptr error) override { _subject.OnError(error); }
    void OnCompleted() override { _subject.OnCompleted(); }

private:
    // The initial true is there for streams that join presses with this flag: without a first
    // value they would drop presses until someone pushed one.
    const ::Rx::BehaviorSubject<bool> _subject{true};
};

}  // namespace Android
