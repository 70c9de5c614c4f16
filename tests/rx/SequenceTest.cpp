/*
 * Checks operators that run inner streams one after another, or replace one with the next.
 * Subjects act as the inner streams, so each test decides when one emits or ends, and HasObservers
 * shows which is subscribed at that moment. Values pushed into a stream whose turn hasn't come, or
 * has passed, must not appear. Two tests stress the hand-over itself: a very long synchronous
 * chain, and a switch triggered from inside a value.
 */
#include "rx/Observable.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using M = Testing::Marble<int>;
using Testing::Record;

TEST(SequenceTest, ConcatSubscribesTheNextOnlyWhenTheCurrentCompletes) {
    Rx::Subject<int> first;
    Rx::Subject<int> second;
    auto rec = Record(first.AsObservable().Concat(second, Rx::Return(9)));
    second.OnNext(0);  // not subscribed yet: lost
    EXPECT_FALSE(second.HasObservers());
    first.OnNext(1);
    // Completion moves the subscription on to second. When that completes too, the last source
    // delivers 9 and ends the whole sequence.
    first.OnCompleted();
    second.OnNext(2);
    second.OnCompleted();
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Next(0, 1), M::Next(0, 2), M::Next(0, 9), M::Completed(0)}));
}

TEST(SequenceTest, ConcatOfManySynchronousSourcesDoesNotRecurse) {
    // Each source completes while being subscribed. Starting the next from inside that completion
    // would nest one level per source, and 100000 levels could exhaust the stack.
    std::vector<Rx::Observable<int>> sources(100000, Rx::Return(1));
    int sum = 0;
    bool completed = false;
    auto d = Rx::Concat(sources).Subscribe([&](int v) { sum += v; }, [](std::exception_ptr) {},
                                           [&] { completed = true; });
    EXPECT_EQ(sum, 100000);
    EXPECT_TRUE(completed);
}

TEST(SequenceTest, SelectConcatQueuesInnerSequencesInArrivalOrder) {
    Rx::Subject<int> requests;
    std::vector<Rx::Subject<int>> waits(2);
    // The lambda returns a copy of the subject; values pushed into the vector's element still
    // arrive because copies share one stream.
    auto rec = Record(requests.AsObservable().SelectConcat([&](int i) { return waits[i]; }));
    requests.OnNext(0);
    requests.OnNext(1);
    waits[1].OnNext(11);  // still waiting behind 0: lost
    waits[0].OnNext(10);
    waits[0].OnCompleted();
    waits[1].OnNext(12);
    EXPECT_EQ(rec.Values(), (std::vector<int>{10, 12}));
}

TEST(SequenceTest, SwitchFollowsOnlyTheNewestInner) {
    Rx::Subject<Rx::Observable<int>> outer;
    Rx::Subject<int> a;
    Rx::Subject<int> b;
    auto rec = Record(outer.AsObservable().Switch());
    outer.OnNext(a);
    a.OnNext(1);
    // Replaces the running inner: a is unsubscribed at once, so the 2 pushed into it is lost.
    outer.OnNext(b);
    EXPECT_FALSE(a.HasObservers());
    a.OnNext(2);
    b.OnNext(3);
    // An inner is still running, so the outer completion doesn't end the result yet; b can still
    // deliver 4 and finish.
    outer.OnCompleted();
    b.OnNext(4);
    b.OnCompleted();
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Next(0, 1), M::Next(0, 3), M::Next(0, 4), M::Completed(0)}));
}

TEST(SequenceTest, SwitchCompletesWhenOuterCompletesWithNoInnerRunning) {
    Rx::Subject<Rx::Observable<int>> outer;
    auto rec = Record(outer.AsObservable().Switch());
    // This inner ends as soon as it is subscribed, leaving none running when the outer completes.
    outer.OnNext(Rx::Return(1));
    outer.OnCompleted();
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Next(0, 1), M::Completed(0)}));
}

TEST(SequenceTest, ReentrantSwitchFromInsideAnInnerValue) {
    Rx::Subject<int> outer;
    Rx::Subject<int> late;
    // The first inner value makes the outer move on while that inner is still subscribing.
    auto source = outer.AsObservable().SelectSwitch([&](int v) -> Rx::Observable<int> {
        if (v == 0)
            return Rx::BehaviorSubject<int>(5).AsObservable();
        return late;
    });
    std::vector<int> seen;
    auto d = source.Subscribe([&](int v) {
        seen.push_back(v);
        // Outer 0 subscribes an inner that emits 5 immediately, and this push then switches to
        // late before that subscription has returned. When it does return, the older inner must
        // not displace late, or 6 would be missed.
        if (v == 5)
            outer.OnNext(1);
    });
    outer.OnNext(0);
    late.OnNext(6);
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
    EXPECT_TRUE(late.HasObservers());
    d.Dispose();
    // One handle has to release both levels, the current inner and the outer.
    EXPECT_FALSE(late.HasObservers());
    EXPECT_FALSE(outer.HasObservers());
}

}  // namespace
