#pragma once

#include "rx/Subject.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace Rx {
namespace Detail {

// Keeps the last `capacity` values in a ring that stops allocating once it is full.
template <class T>
class ReplayBuffer {
public:
    explicit ReplayBuffer(std::size_t capacity) : _capacity(capacity) {}

    void Push(const T& value) {
        if (_capacity == 0)
            return;
        if (_values.size() < _capacity) {
            _values.push_back(value);
            return;
        }
        _values[_start] = value;
        _start = (_start + 1) % _capacity;
    }
    // Oldest first, as a copy: replaying runs observer code that may push more values.
    std::vector<T> Snapshot() const {
        std::vector<T> out;
        out.reserve(_values.size());
        for (std::size_t i = 0; i < _values.size(); ++i)
            out.push_back(_values[(_start + i) % _values.size()]);
        return out;
    }

private:
    std::size_t _capacity;
    std::vector<T> _values;
    std::size_t _start = 0;
};

template <class T>
class ReplaySubjectCore final : public SubjectCoreBase<T> {
public:
    explicit ReplaySubjectCore(std::size_t capacity) : _buffer(capacity) {}

    using IObservable<T>::Subscribe;
    // The observer is registered before the replay, so a value it pushes while replaying
    // reaches it too.
    Disposable Subscribe(ObserverPtr<T> observer) override {
        const bool stopped = _multicast.IsStopped();
        auto node = stopped ? nullptr : _multicast.Add(observer);
        try {
            for (const T& value : _buffer.Snapshot()) {
                if (node && !node->IsActive())
                    break;
                observer->OnNext(value);
            }
        } catch (...) {
            // The caller never gets the handle: the subscription ends with the throw.
            if (node)
                node->Dispose();
            throw;
        }
        if (stopped)
            _multicast.Replay(*observer);
        return Disposable(std::move(node));
    }
    void OnNext(const T& value) override {
        if (_multicast.IsStopped())
            return;
        _buffer.Push(value);
        _multicast.Next(value);
    }
    void OnError(std::exception_ptr error) override { _multicast.Error(error); }
    void OnCompleted() override { _multicast.Completed(); }
    bool HasObservers() const override { return _multicast.HasObservers(); }
    bool IsStopped() const override { return _multicast.IsStopped(); }

private:
    ReplayBuffer<T> _buffer;
    Multicast<T> _multicast;
};

}  // namespace Detail

// A subject that replays the last `bufferSize` values (all of them when unbounded) to each new
// subscriber, during Subscribe, and after completion still replays them before the terminal
// notification.
template <class T>
class ReplaySubject : public Detail::SubjectHandle<T, Detail::ReplaySubjectCore<T>> {
public:
    static constexpr std::size_t Unbounded = std::numeric_limits<std::size_t>::max();

    explicit ReplaySubject(std::size_t bufferSize = Unbounded)
        : Detail::SubjectHandle<T, Detail::ReplaySubjectCore<T>>(
              std::make_shared<Detail::ReplaySubjectCore<T>>(bufferSize)) {}
};

}  // namespace Rx
