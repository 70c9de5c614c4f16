#pragma once

#include "rx/ReplaySubject.h"
#include "rx/Subject.h"
#include "rx/detail/CallbackSubscribe.h"
#include "rx/detail/ObservableClass.h"

#include <cstdint>
#include <memory>

namespace Rx {
namespace Detail {

// Multicasts one subscription to the source through a subject, made on Connect.
//
// Ownership: the source holds the subject while connected, and the connection holds the
// source's subscription. Nothing the source reaches holds this state (which holds the source),
// so no cycle keeps a source alive: dropping every Observable of the connectable leaves current
// subscribers listening, and disposing the connection handle still ends it.
template <class T>
class ConnectableState final : public IObservable<T>,
                               public std::enable_shared_from_this<ConnectableState<T>> {
public:
    ConnectableState(Observable<T> source, std::shared_ptr<SubjectCoreBase<T>> subject)
        : _source(std::move(source)), _subject(std::move(subject)) {}

    using IObservable<T>::Subscribe;
    Disposable Subscribe(ObserverPtr<T> observer) override {
        return _subject->Subscribe(std::move(observer));
    }

    // Connecting while connected hands out the current connection again. Once the subject has
    // ended, the source is not run again: nothing could reach the subscribers anyway.
    Disposable Connect() {
        if (_connection)
            return Disposable(_connection);
        if (_subject->IsStopped())
            return {};
        auto connection = std::make_shared<Connection>(this->weak_from_this());
        _connection = connection;
        connection->Attach(_source.Subscribe(ObserverPtr<T>(_subject)));
        return Disposable(connection);
    }

private:
    class Connection final : public IDisposable {
    public:
        explicit Connection(std::weak_ptr<ConnectableState> state) : _state(std::move(state)) {}
        // The source may have ended, or the connection been disposed, during Subscribe.
        void Attach(Disposable upstream) {
            if (_disposed)
                return upstream.Dispose();
            _upstream = std::move(upstream);
        }
        void Dispose() override {
            if (_disposed)
                return;
            _disposed = true;
            if (auto state = _state.lock(); state && state->_connection.get() == this)
                state->_connection.reset();
            std::exchange(_upstream, {}).Dispose();
        }

    private:
        std::weak_ptr<ConnectableState> _state;
        Disposable _upstream;
        bool _disposed = false;
    };

    Observable<T> _source;
    std::shared_ptr<SubjectCoreBase<T>> _subject;
    std::shared_ptr<Connection> _connection;
};

// The subscriber count and the connection of a RefCount, apart from the connectable itself so
// that subscriptions can end the connection without holding the source.
struct RefCountCore {
    int count = 0;
    Disposable connection;

    void Leave() {
        if (--count == 0)
            std::exchange(connection, {}).Dispose();
    }
};

template <class T>
class RefCountState final : public IObservable<T> {
public:
    explicit RefCountState(std::shared_ptr<ConnectableState<T>> connectable)
        : _connectable(std::move(connectable)), _core(std::make_shared<RefCountCore>()) {}

    using IObservable<T>::Subscribe;
    // Connects on the first subscriber, disconnects when the last one leaves.
    Disposable Subscribe(ObserverPtr<T> observer) override {
        const bool first = ++_core->count == 1;
        auto subscription =
            std::make_shared<Subscription>(_core, _connectable->Subscribe(std::move(observer)));
        if (first && _core->count > 0) {
            Disposable connection = _connectable->Connect();
            // Everyone may have left while the source was emitting during Connect.
            if (_core->count == 0) {
                connection.Dispose();
            } else {
                _core->connection = std::move(connection);
            }
        }
        return Disposable(std::move(subscription));
    }

private:
    class Subscription final : public IDisposable {
    public:
        Subscription(std::shared_ptr<RefCountCore> core, Disposable inner)
            : _core(std::move(core)), _inner(std::move(inner)) {}
        void Dispose() override {
            if (_disposed)
                return;
            _disposed = true;
            std::exchange(_inner, {}).Dispose();
            _core->Leave();
        }

    private:
        std::shared_ptr<RefCountCore> _core;
        Disposable _inner;
        bool _disposed = false;
    };

    std::shared_ptr<ConnectableState<T>> _connectable;
    std::shared_ptr<RefCountCore> _core;
};

}  // namespace Detail

// A shared view of a source that subscribes to it only on Connect(). Subscribers join the
// multicast subject (Publish: no replay; Replay: the buffered values first).
template <class T>
class ConnectableObservable : public Detail::CallbackSubscribe<ConnectableObservable<T>, T> {
public:
    using ValueType = T;

    // `subject` multicasts the source: a Subject for Publish, a ReplaySubject for Replay.
    ConnectableObservable(Observable<T> source, std::shared_ptr<Detail::SubjectCoreBase<T>> subject)
        : _state(std::make_shared<Detail::ConnectableState<T>>(std::move(source), std::move(subject))) {}

    // Subscribes the subject to the source; the handle ends that connection.
    Disposable Connect() const { return _state->Connect(); }
    // Connected while at least one subscriber is there.
    Observable<T> RefCount() const {
        return Observable<T>(std::make_shared<Detail::RefCountState<T>>(_state));
    }

    Observable<T> AsObservable() const { return Observable<T>(_state); }
    operator Observable<T>() const { return AsObservable(); }
    Disposable Subscribe(ObserverPtr<T> observer) const { return _state->Subscribe(std::move(observer)); }
    using Detail::CallbackSubscribe<ConnectableObservable<T>, T>::Subscribe;

private:
    std::shared_ptr<Detail::ConnectableState<T>> _state;
};

template <class T>
ConnectableObservable<T> Observable<T>::Publish() const {
    return ConnectableObservable<T>(*this, std::make_shared<Detail::SubjectCore<T>>());
}

template <class T>
ConnectableObservable<T> Observable<T>::Replay(std::size_t bufferSize) const {
    return ConnectableObservable<T>(*this, std::make_shared<Detail::ReplaySubjectCore<T>>(bufferSize));
}

template <class T>
ConnectableObservable<T> Observable<T>::Replay() const {
    return ConnectableObservable<T>(
        *this, std::make_shared<Detail::ReplaySubjectCore<T>>(ReplaySubject<T>::Unbounded));
}

template <class T>
Observable<T> Observable<T>::Share() const {
    return Publish().RefCount();
}

}  // namespace Rx
