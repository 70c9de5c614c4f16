/*
 * Joins several sources into one sequence by merging them, pairing their latest values or sampling
 * one with another. Each operator captures its inputs in a MakeObservable lambda, so nothing is
 * subscribed until a subscriber arrives, and each subscription gets its own sink. The inputs hold
 * that sink through their observers, and values pass from those observers through the sink to the
 * downstream. An input may emit or end while it is still being subscribed, so a sink checks IsDone
 * before it stores a handle. Counters and slots have no locks, so calls into one sink must not
 * overlap across threads.
 */
#pragma once

#include "rx/CompositeDisposable.h"
#include "rx/detail/ObservableClass.h"
#include "rx/detail/SideObserver.h"
#include "rx/detail/Sink.h"
#include "rx/operators/Transform.h"

#include <array>
#include <optional>
#include <vector>

namespace Rx {
namespace Detail {

// Merge: every input's values as they come; completes when every input (and, for an observable
// of observables, the outer one) has completed; the first error ends everything.
template <class T>
class MergeSink final : public SinkBase<T>,
                        public IDisposable,
                        public std::enable_shared_from_this<MergeSink<T>> {
public:
    explicit MergeSink(ObserverPtr<T> downstream) : SinkBase<T>(std::move(downstream)) {}

    class Inner final : public IObserver<T> {
    public:
        explicit Inner(std::shared_ptr<MergeSink> sink) : _sink(std::move(sink)) {}
        void OnNext(const T& value) override { _sink->ForwardNext(value); }
        void OnError(std::exception_ptr error) override { _sink->ForwardError(error); }
        // A second completion from the same input must not count, as it would lower _running twice
        // and could end the merge while another input is live. SubscribeInner also reads the flag
        // to learn that the input ended during Subscribe.
        void OnCompleted() override {
            if (_ended)
                return;
            _ended = true;
            _sink->InnerCompleted(*this);
        }

    private:
        friend class MergeSink;
        std::shared_ptr<MergeSink> _sink;
        // Same handle as the one in _inners, kept here so that InnerCompleted can find it. Empty
        // until Subscribe has returned.
        Disposable _handle;
        bool _ended = false;
    };

    // Holds the sequence open until Release: inputs that complete while the others are still
    // being subscribed must not complete the merge.
    void Hold() { ++_running; }
    void Release() { EndOne(); }

    void SubscribeInner(const Observable<T>& inner) {
        if (this->IsDone())
            return;
        // Counted before subscribing, because the input may complete inside Subscribe and lower
        // the count at once.
        ++_running;
        auto observer = std::make_shared<Inner>(this->shared_from_this());
        Disposable handle = inner.Subscribe(ObserverPtr<T>(observer));
        // If the input ended, or the whole merge did, during Subscribe, the handle came too late
        // for InnerCompleted or ReleaseUpstream to deal with. It is disposed here instead of being
        // stored.
        if (this->IsDone() || observer->_ended)
            return handle.Dispose();
        observer->_handle = handle;
        _inners.Add(std::move(handle));
    }

    void Dispose() override { this->Finish(); }

    // The outer side of an observable of observables.
    void Next(Side<0>, const Observable<T>& inner) { SubscribeInner(inner); }
    void Error(Side<0>, std::exception_ptr error) { this->ForwardError(error); }
    void Completed(Side<0>) { EndOne(); }
    // The outer source can fail, or complete with nothing left running, before its handle exists.
    // ReleaseUpstream has then already run, so the late handle is disposed here.
    void SetOuter(Disposable outer) {
        if (this->IsDone())
            return outer.Dispose();
        _outer = std::move(outer);
    }

private:
    void InnerCompleted(Inner& inner) {
        // Empty when the input completed during its own Subscribe, in which case nothing was added
        // to _inners. Otherwise removal keeps a long merge from collecting the handles of finished
        // inputs.
        if (!inner._handle.IsEmpty())
            _inners.Remove(inner._handle);
        EndOne();
    }
    // With two sources that complete at once, Hold makes the count 1, each source takes it to 2
    // and back to 1, and Release brings it to 0, which completes the merge. After an error or
    // disposal, reaching 0 has no effect because ForwardCompleted checks the done flag.
    void EndOne() {
        if (--_running == 0)
            this->ForwardCompleted();
    }
    void ReleaseUpstream() override {
        // The member is emptied before Dispose runs, so re-entrant code finds no handle there.
        // Finish has already set the done flag, so an inner observable arriving now is ignored by
        // SubscribeInner.
        std::exchange(_outer, {}).Dispose();
        _inners.Dispose();
    }

    CompositeDisposable _inners;
    Disposable _outer;
    // Inputs not yet completed, plus one for Hold or for the outer source.
    int _running = 0;
};

template <class T>
Observable<T> MergeAll(std::vector<Observable<T>> sources) {
    return MakeObservable<T>([sources = std::move(sources)](ObserverPtr<T> observer) {
        auto sink = std::make_shared<MergeSink<T>>(std::move(observer));
        sink->Hold();
        // Once a source has failed, SubscribeInner returns at once for the rest. With no sources,
        // Release takes the count from 1 to 0 and the sequence completes immediately.
        for (const auto& source : sources)
            sink->SubscribeInner(source);
        sink->Release();
        return Disposable::Weak(sink);
    });
}

// What the two-input combinators share: the selector, the two upstream handles and the guarded
// call of the selector (a throwing selector becomes the sequence's error).
template <class U, class F>
class TwoInputSink : public SinkBase<U>, public IDisposable {
public:
    TwoInputSink(ObserverPtr<U> downstream, F selector)
        : SinkBase<U>(std::move(downstream)), _selector(std::move(selector)) {}
    void Dispose() override { this->Finish(); }

    // An error from either side ends the sequence, whatever the other input is doing.
    template <int N>
    void Error(Side<N>, std::exception_ptr error) {
        this->ForwardError(error);
    }

protected:
    template <class V>
    static void StoreLatest(std::optional<V>& slot, const V& value) {
        if (slot) {
            *slot = value;
        } else {
            slot.emplace(value);
        }
    }
    template <class L, class R>
    void EmitSelected(const L& left, const R& right) {
        std::optional<U> result;
        std::exception_ptr error;
        // Only the selector runs under the guard; an exception thrown by the downstream observer
        // in ForwardNext is not turned into a sequence error. The result is complete before it is
        // forwarded, so a re-entrant push that replaces a stored value cannot alter it.
        if (!Guarded([&] { result.emplace(_selector(left, right)); }, error))
            return this->ForwardError(error);
        this->ForwardNext(*result);
    }
    // The side is the index into _handles, 0 for left and 1 for right. A handle that arrives after
    // the sink has finished is disposed, since ReleaseUpstream will not run again.
    void Keep(int side, Disposable handle) {
        if (this->IsDone())
            return handle.Dispose();
        _handles[side] = std::move(handle);
    }

private:
    void ReleaseUpstream() override {
        for (auto& handle : _handles)
            std::exchange(handle, {}).Dispose();
    }

    F _selector;
    std::array<Disposable, 2> _handles;
};

// CombineLatest: once both inputs have a value, every value of either emits the combination.
template <class L, class R, class F, class U>
class CombineLatestSink final : public TwoInputSink<U, F>,
                                public std::enable_shared_from_this<CombineLatestSink<L, R, F, U>> {
public:
    CombineLatestSink(ObserverPtr<U> downstream, F selector)
        : TwoInputSink<U, F>(std::move(downstream), std::move(selector)) {}

    // Left is subscribed first, so if it emits 1 and 2 during Subscribe and right then emits 10,
    // the only result so far is (2, 10). If left ends empty or fails at once, right is not
    // subscribed.
    void Run(const Observable<L>& left, const Observable<R>& right) {
        auto self = this->shared_from_this();
        this->Keep(0, left.Subscribe(std::make_shared<SideObserver<L, CombineLatestSink, 0>>(self)));
        if (this->IsDone())
            return;
        this->Keep(1, right.Subscribe(std::make_shared<SideObserver<R, CombineLatestSink, 1>>(self)));
    }

    void Next(Side<0>, const L& value) {
        this->StoreLatest(_left, value);
        Emit();
    }
    void Next(Side<1>, const R& value) {
        this->StoreLatest(_right, value);
        Emit();
    }
    // Completes when both inputs have, or when one ends without ever having produced a value.
    void Completed(Side<0>) { Ended(_leftDone, _left.has_value()); }
    void Completed(Side<1>) { Ended(_rightDone, _right.has_value()); }

private:
    void Emit() {
        if (this->IsDone() || !_left || !_right)
            return;
        this->EmitSelected(*_left, *_right);
    }
    // The flag is a reference to _leftDone or _rightDone, so it must be set before the test reads
    // both. If left ends after producing 3, the sequence stays open and a right value of 10 still
    // gives (3, 10). An input that ends empty makes any further pair impossible, so the sequence
    // completes.
    void Ended(bool& done, bool hadValue) {
        done = true;
        if (!hadValue || (_leftDone && _rightDone))
            this->ForwardCompleted();
    }

    std::optional<L> _left;
    std::optional<R> _right;
    bool _leftDone = false;
    bool _rightDone = false;
};

// WithLatestFrom: each left value combined with the latest right value; left values before the
// right one has produced anything are dropped; completes with the left input.
template <class L, class R, class F, class U>
class WithLatestFromSink final : public TwoInputSink<U, F>,
                                 public std::enable_shared_from_this<WithLatestFromSink<L, R, F, U>> {
public:
    WithLatestFromSink(ObserverPtr<U> downstream, F selector)
        : TwoInputSink<U, F>(std::move(downstream), std::move(selector)) {}

    // The right input first, so that a right value available at once is there for the first
    // left value.
    void Run(const Observable<L>& left, const Observable<R>& right) {
        auto self = this->shared_from_this();
        this->Keep(1, right.Subscribe(std::make_shared<SideObserver<R, WithLatestFromSink, 1>>(self)));
        if (this->IsDone())
            return;
        this->Keep(0, left.Subscribe(std::make_shared<SideObserver<L, WithLatestFromSink, 0>>(self)));
    }

    void Next(Side<0>, const L& value) {
        if (this->IsDone() || !_right)
            return;
        this->EmitSelected(value, *_right);
    }
    // Stores without emitting: after right values 10 and 20, a left value of 1 gives just (1, 20).
    void Next(Side<1>, const R& value) { this->StoreLatest(_right, value); }
    void Completed(Side<0>) { this->ForwardCompleted(); }
    // The right input ending keeps its last value in use.
    void Completed(Side<1>) {}

private:
    std::optional<R> _right;
};

}  // namespace Detail

// The value type comes from the first source, and the others must have the same one to fit into
// the vector.
template <ObservableSource S, ObservableSource... Rest>
Observable<ValueOf<S>> Merge(const S& first, const Rest&... rest) {
    return Detail::MergeAll<ValueOf<S>>({AsObservable(first), AsObservable(rest)...});
}
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Detail::MergeAll<T>(std::move(sources));
}

template <ObservableSource A, ObservableSource B, class F>
Observable<ResultOf<F, ValueOf<A>, ValueOf<B>>> CombineLatest(const A& left, const B& right, F selector) {
    return AsObservable(left).CombineLatest(right, std::move(selector));
}

template <class T>
template <ObservableSource S, ObservableSource... Rest>
Observable<T> Observable<T>::Merge(const S& other, const Rest&... rest) const {
    // The Rx:: prefix is needed because the member AsObservable hides the free function. This
    // observable is subscribed first, then the others in argument order.
    return Detail::MergeAll<T>({*this, Rx::AsObservable(other), Rx::AsObservable(rest)...});
}

template <class T>
template <class U>
requires NestedObservable<U> Observable<typename U::ValueType> Observable<T>::Merge()
const {
    using V = typename U::ValueType;
    return Detail::MakeObservable<V>([outer = *this](ObserverPtr<V> observer) {
        auto sink = std::make_shared<Detail::MergeSink<V>>(std::move(observer));
        // This count stands for the outer source and is given back by Completed(Side<0>), so no
        // Release follows. The merge therefore completes after the outer source and all its inner
        // ones have.
        sink->Hold();
        sink->SetOuter(
            outer.Subscribe(std::make_shared<Detail::SideObserver<U, Detail::MergeSink<V>, 0>>(sink)));
        return Disposable::Weak(sink);
    });
}

template <class T>
template <class F>
Observable<ValueOf<ResultOf<F, T>>> Observable<T>::SelectMany(F selector) const {
    // Earlier inner observables stay subscribed when a new value arrives, so their values can
    // interleave.
    return Select(Detail::ToObservableSelector<F>{std::move(selector)}).Merge();
}

template <class T>
template <ObservableSource S, class F>
Observable<ResultOf<F, T, ValueOf<S>>> Observable<T>::CombineLatest(const S& other, F selector) const {
    using R = ValueOf<S>;
    using U = ResultOf<F, T, R>;
    return Detail::MakeObservable<U>([left = *this, right = Rx::AsObservable(other),
                                      selector = std::move(selector)](ObserverPtr<U> observer) {
        auto sink = std::make_shared<Detail::CombineLatestSink<T, R, F, U>>(std::move(observer), selector);
        sink->Run(left, right);
        return Disposable::Weak(sink);
    });
}

template <class T>
template <ObservableSource S, class F>
Observable<ResultOf<F, T, ValueOf<S>>> Observable<T>::WithLatestFrom(const S& other, F selector) const {
    using R = ValueOf<S>;
    using U = ResultOf<F, T, R>;
    return Detail::MakeObservable<U>([left = *this, right = Rx::AsObservable(other),
                                      selector = std::move(selector)](ObserverPtr<U> observer) {
        // The lambda can be run many times, so the selector is copied into each sink, not moved.
        auto sink = std::make_shared<Detail::WithLatestFromSink<T, R, F, U>>(std::move(observer), selector);
        sink->Run(left, right);
        return Disposable::Weak(sink);
    });
}

}  // namespace Rx
