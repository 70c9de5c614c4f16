#pragma once

#include "rx/detail/CallbackSubscribe.h"
#include "rx/detail/ObservableClass.h"
#include "rx/detail/SafeList.h"

#include <exception>
#include <memory>

namespace Rx {
namespace Detail {

// The multicast core shared by the subjects: observers in a SafeList, and the terminal state.
template <class T>
class Multicast {
public:
    using List = SafeList<IObserver<T>>;

    bool IsStopped() const { return _stopped; }
    bool HasObservers() const { return !_observers.Empty(); }
    const std::exception_ptr& Error() const { return _error; }

    std::shared_ptr<typename List::Node> Add(ObserverPtr<T> observer) {
        return _observers.Add(std::move(observer));
    }

    void Next(const T& value) {
        if (_stopped)
            return;
        _observers.ForEach([&value](typename List::Node& node) { node.Get().OnNext(value); });
    }
    void Error(std::exception_ptr error) {
        if (_stopped)
            return;
        _stopped = true;
        _error = error;
        _observers.DetachEach([&error](typename List::Node& node) { node.Get().OnError(error); });
    }
    void Completed() {
        if (_stopped)
            return;
        _stopped = true;
        _observers.DetachEach([](typename List::Node& node) { node.Get().OnCompleted(); });
    }
    // Delivers the terminal notification to a late observer.
    void Replay(IObserver<T>& observer) const {
        if (_error) {
            observer.OnError(_error);
        } else {
            observer.OnCompleted();
        }
    }

private:
    List _observers;
    std::exception_ptr _error;
    bool _stopped = false;
};

// What a subject is to the library: an observable and an observer in one, with its state.
template <class T>
class SubjectCoreBase : public IObservable<T>, public IObserver<T> {
public:
    virtual bool HasObservers() const = 0;
    virtual bool IsStopped() const = 0;
};

template <class T>
class SubjectCore final : public SubjectCoreBase<T> {
public:
    using IObservable<T>::Subscribe;
    Disposable Subscribe(ObserverPtr<T> observer) override {
        if (_multicast.IsStopped()) {
            _multicast.Replay(*observer);
            return {};
        }
        return Disposable(_multicast.Add(std::move(observer)));
    }
    void OnNext(const T& value) override { _multicast.Next(value); }
    void OnError(std::exception_ptr error) override { _multicast.Error(error); }
    void OnCompleted() override { _multicast.Completed(); }
    bool HasObservers() const override { return _multicast.HasObservers(); }
    bool IsStopped() const override { return _multicast.IsStopped(); }

private:
    Multicast<T> _multicast;
};

// The handle API the three subjects share. The handle holds its core for the duration of each
// call, so an observer that drops the last reference to the subject mid-emission is safe.
template <class T, class Core>
class SubjectHandle : public CallbackSubscribe<SubjectHandle<T, Core>, T> {
public:
    using ValueType = T;

    void OnNext(const T& value) const {
        auto core = _core;
        core->OnNext(value);
    }
    void OnError(std::exception_ptr error) const {
        auto core = _core;
        core->OnError(error);
    }
    void OnCompleted() const {
        auto core = _core;
        core->OnCompleted();
    }
    bool HasObservers() const { return _core->HasObservers(); }
    // True once OnError or OnCompleted was pushed.
    bool IsStopped() const { return _core->IsStopped(); }

    Observable<T> AsObservable() const { return Observable<T>(_core); }
    operator Observable<T>() const { return AsObservable(); }
    // The subject as an observer, to subscribe it to another source.
    ObserverPtr<T> AsObserver() const { return _core; }

    Disposable Subscribe(ObserverPtr<T> observer) const { return _core->Subscribe(std::move(observer)); }
    using CallbackSubscribe<SubjectHandle<T, Core>, T>::Subscribe;

protected:
    explicit SubjectHandle(std::shared_ptr<Core> core) : _core(std::move(core)) {}
    std::shared_ptr<Core> _core;
};

}  // namespace Detail

// A hot multicast source: every value pushed goes to the observers subscribed at that moment;
// a value pushed while nobody listens is lost. After OnError/OnCompleted, later subscribers get
// that terminal notification at once.
//
// Subject is a handle: copies share the same subject. Observers subscribed during an emission
// receive the next value, not the current one; disposing during an emission takes effect at
// once. Pushing a value does not allocate.
template <class T>
class Subject : public Detail::SubjectHandle<T, Detail::SubjectCore<T>> {
public:
    Subject()
        : Detail::SubjectHandle<T, Detail::SubjectCore<T>>(std::make_shared<Detail::SubjectCore<T>>()) {}
};

}  // namespace Rx
