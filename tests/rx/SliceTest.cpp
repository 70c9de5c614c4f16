/*
 * Checks operators that cut a stream short by count, by first value, or by a signal from another
 * stream. Besides the recorded events, the tests look at whether the source has been released,
 * since an operator that ends early must unsubscribe without waiting for the source to finish.
 * Several subscribers push back into the source from inside a value, which shows that the limit is
 * applied before the value is passed on.
 */
#include "rx/Observable.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using M = Testing::Marble<int>;
using Testing::Record;

TEST(SliceTest, TakeCompletesAndLeavesTheSource) {
    Rx::Subject<int> subject;
    auto rec = Record(subject.AsObservable().Take(1));
    subject.OnNext(5);
    // Checked before the next push, so the release comes from reaching the limit and not from
    // another value arriving.
    EXPECT_FALSE(subject.HasObservers());
    subject.OnNext(6);
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Next(0, 5), M::Completed(0)}));
}

TEST(SliceTest, TakeZeroCompletesWithoutSubscribing) {
    Rx::Subject<int> subject;
    auto rec = Record(subject.AsObservable().Take(0));
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Completed(0)}));
}

TEST(SliceTest, TakeCountsAValuePushedFromItsOwnSubscriber) {
    Rx::Subject<int> subject;
    std::vector<int> seen;
    // Receiving 1 pushes 2 from inside the callback, and 2 pushes 3. The first value must be
    // counted before it is delivered; otherwise the nested ones would see too low a count and 3
    // would get through.
    auto d = subject.AsObservable().Take(2).Subscribe([&](int v) {
        seen.push_back(v);
        subject.OnNext(v + 1);
    });
    subject.OnNext(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(SliceTest, TakeOfASynchronousSourceReleasesItDuringSubscribe) {
    Rx::BehaviorSubject<int> subject(3);
    // The value arrives while the source is still being subscribed, so the limit is reached before
    // there is a handle to dispose. The source must be released all the same.
    auto rec = Record(subject.AsObservable().Take(1));
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Next(0, 3), M::Completed(0)}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(SliceTest, FirstOfAnEmptySequenceIsAnError) {
    Rx::Subject<int> subject;
    auto rec = Record(subject.AsObservable().First());
    // Ending with no value is an error for First, whereas Take simply completes.
    subject.OnCompleted();
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Error(0, "sequence contains no matching element")}));
}

TEST(SliceTest, FirstTakesOneValueEvenWhenMoreArriveReentrantly) {
    Rx::Subject<int> subject;
    std::vector<int> seen;
    // The nested push of 2 happens while 1 is still being delivered, so the operator has to count
    // itself finished before calling the subscriber.
    auto d = subject.AsObservable().First().Subscribe([&](int v) {
        seen.push_back(v);
        subject.OnNext(v + 1);
    });
    subject.OnNext(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(SliceTest, TakeUntilStopsOnTheOtherSourcesFirstValue) {
    Rx::Subject<int> source;
    Rx::Subject<Rx::Unit> stop;
    auto rec = Record(source.AsObservable().TakeUntil(stop));
    source.OnNext(1);
    stop.OnCompleted();  // ending without a value does not stop it
    source.OnNext(2);
    Rx::Subject<Rx::Unit> stop2;
    auto rec2 = Record(source.AsObservable().TakeUntil(stop2));
    stop2.OnNext({});
    source.OnNext(3);
    // The first recording is still running and also gets 3, because its stop stream ended without
    // a value.
    EXPECT_EQ(rec.Values(), (std::vector<int>{1, 2, 3}));
    // Holds no values: 1 and 2 came before this subscription, and 3 after the stop signal.
    EXPECT_EQ(rec2.Events(), (std::vector<M>{M::Completed(0)}));
    EXPECT_FALSE(stop2.HasObservers());
}

}  // namespace
