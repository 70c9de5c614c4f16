#pragma once

#include "framework/Common/Rx/SimpleStream.h"

#include <exception>

namespace Common::Rx {

// A push stream: whoever holds it emits into it. A value pushed while nobody is subscribed is
// lost.
template <class T>
class SubjectStream : public virtual ::Rx::IObservable<T> {
public:
    using ::Rx::IObservable<T>::Subscribe;
    ::Rx::Disposable Subscribe(::Rx::ObserverPtr<T> observer) override {
        return _subject.Subscribe(std::move(observer));
    }

    void OnNext(const T& value) { _subject.OnNext(value); }
    void OnError(std::exception_ptr error) { _subject.OnError(error); }
    void OnCompleted() { _subject.OnCompleted(); }

protected:
    SubjectStream() = default;

private:
    const ::Rx::Subject<T> _subject;
};

}  // namespace Common::Rx
