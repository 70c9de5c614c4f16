#pragma once

#include "rx/Subject.h"

namespace Rx {
namespace Detail {

template <class T>
class BehaviorSubjectCore final : public SubjectCoreBase<T> {
public:
    explicit BehaviorSubjectCore(T initial) : _value(std::move(initial)) {}

    using IObservable<T>::Subscribe;
    Disposable Subscribe(ObserverPtr<T> observer) override {
        if (_multicast.IsStopped()) {
            _multicast.Replay(*observer);
            return {};
        }
        // Registered first so that a value the observer pushes on the current one reaches it.
        Disposable handle(_multicast.Add(observer));
        T current = _value;
        try {
            observer->OnNext(current);
        } catch (...) {
            // The caller never gets the handle: the subscription ends with the throw.
            handle.Dispose();
            throw;
        }
        return handle;
    }
    void OnNext(const T& value) override {
        if (_multicast.IsStopped())
            return;
        _value = value;
        _multicast.Next(value);
    }
    void OnError(std::exception_ptr error) override { _multicast.Error(error); }
    void OnCompleted() override { _multicast.Completed(); }
    bool HasObservers() const override { return _multicast.HasObservers(); }
    bool IsStopped() const override { return _multicast.IsStopped(); }
    const T& Value() const { return _value; }

private:
    T _value;
    Multicast<T> _multicast;
};

}  // namespace Detail

// A subject with a current value: each new subscriber receives it during Subscribe, then every
// later value. After the sequence ends, subscribers receive only the terminal notification.
template <class T>
class BehaviorSubject : public Detail::SubjectHandle<T, Detail::BehaviorSubjectCore<T>> {
public:
    explicit BehaviorSubject(T initial)
        : Detail::SubjectHandle<T, Detail::BehaviorSubjectCore<T>>(
              std::make_shared<Detail::BehaviorSubjectCore<T>>(std::move(initial))) {}

    const T& Value() const { return this->_core->Value(); }
};

}  // namespace Rx
