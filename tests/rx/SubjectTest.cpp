/*
 * Checks the subjects, which are both a place to push values and a stream to subscribe to. The
 * plain one passes on what arrives, the replaying one first repeats its buffer, and the behavior
 * one starts with its current value. Much of the code tests re-entrancy, where a subscriber
 * changes or even destroys the subject during an emission. Those cases rely on subscribers being
 * called in the order they subscribed, so the first can act before the second is reached. Failing
 * subscribers and unhandled errors are checked through the captured log.
 */
#include "rx/Observable.h"
#include "support/LogCapture.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using M = Testing::Marble<int>;
using Testing::Record;

TEST(SubjectTest, MulticastsToCurrentSubscribersOnly) {
    Rx::Subject<int> subject;
    subject.OnNext(1);  // nobody listens: lost
    auto a = Record(subject);
    subject.OnNext(2);
    // Joins after 2, so its record starts with 3.
    auto b = Record(subject);
    subject.OnNext(3);
    subject.OnCompleted();
    // Pushed after completion, so it is dropped for everyone; a late subscriber is only told that
    // the stream has ended.
    subject.OnNext(4);
    auto late = Record(subject);

    EXPECT_EQ(a.Events(), (std::vector<M>{M::Next(0, 2), M::Next(0, 3), M::Completed(0)}));
    EXPECT_EQ(b.Events(), (std::vector<M>{M::Next(0, 3), M::Completed(0)}));
    EXPECT_EQ(late.Events(), (std::vector<M>{M::Completed(0)}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectTest, ErrorReachesCurrentAndLateSubscribers) {
    Rx::Subject<int> subject;
    auto a = Record(subject);
    subject.OnError(std::make_exception_ptr(std::runtime_error("boom")));
    // The error is kept, so someone subscribing afterwards receives the same one.
    auto late = Record(subject);
    EXPECT_EQ(a.Events(), (std::vector<M>{M::Error(0, "boom")}));
    EXPECT_EQ(late.Events(), (std::vector<M>{M::Error(0, "boom")}));
}

// Re-entrancy during OnNext: each case changes the subject's observers or pushes into it from
// inside the first subscriber, and states what every subscriber saw.
TEST(SubjectTest, ReentrantChangesDuringEmissionAreSafe) {
    // first disposes itself on 1
    {
        Rx::Subject<int> subject;
        // Declared before subscribing so that the callback can refer to its own handle.
        Rx::Disposable first;
        std::vector<int> firstSaw;
        first = subject.Subscribe([&](int v) {
            firstSaw.push_back(v);
            first.Dispose();
        });
        auto second = Record(subject);
        subject.OnNext(1);
        subject.OnNext(2);
        EXPECT_EQ(firstSaw, (std::vector<int>{1}));
        // The second subscriber must not be skipped when the first leaves in the middle of the
        // emission of 1.
        EXPECT_EQ(second.Values(), (std::vector<int>{1, 2}));
    }
    // first disposes the second before it is reached
    {
        Rx::Subject<int> subject;
        // Starts out empty because the first callback needs to refer to it before the real
        // recording exists.
        Testing::Recording<int> second;
        auto first = subject.Subscribe([&](int) { second.Dispose(); });
        second = Record(subject);
        subject.OnNext(1);
        EXPECT_TRUE(second.Events().empty());
    }
    // first subscribes a third one: it sees the next value, not the current one
    {
        Rx::Subject<int> subject;
        std::vector<Testing::Recording<int>> added;
        auto first = subject.Subscribe([&](int) {
            // The guard adds a single subscriber; without it 2 would add another and the size
            // would no longer be 1.
            if (added.empty())
                added.push_back(Record(subject));
        });
        subject.OnNext(1);
        subject.OnNext(2);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0].Values(), (std::vector<int>{2}));
    }
    // first pushes into the same subject: everyone gets both values
    {
        Rx::Subject<int> subject;
        auto first = subject.Subscribe([&](int v) {
            // Without this test the pushed 10 would trigger another push, and so on without end.
            if (v == 1)
                subject.OnNext(10);
        });
        auto second = Record(subject);
        subject.OnNext(1);
        // The nested push runs to its end inside the first subscriber's call, so the second sees
        // 10 before the outer 1 reaches it.
        EXPECT_EQ(second.Values(), (std::vector<int>{10, 1}));
    }
    // first completes the subject: the second gets completion, not the value after it
    {
        Rx::Subject<int> subject;
        auto first = subject.Subscribe([&](int) { subject.OnCompleted(); });
        auto second = Record(subject);
        subject.OnNext(1);
        // Completion is delivered from inside the first call. When the outer emission gets to the
        // second subscriber, that one has already ended and must not receive 1.
        EXPECT_EQ(second.Events(), (std::vector<M>{M::Completed(0)}));
    }
}

TEST(SubjectTest, SubjectDroppedByItsOwnSubscriberStaysValidUntilTheEmissionEnds) {
    auto subject = std::make_unique<Rx::Subject<int>>();
    int seen = 0;
    // Destroys the subject while its own OnNext is running. The emission must keep its state alive
    // by itself, so that b still gets the value.
    auto a = subject->Subscribe([&](int) { subject.reset(); });
    auto b = subject->Subscribe([&](int) { ++seen; });
    subject->OnNext(1);
    EXPECT_EQ(seen, 1);
}

TEST(SubjectTest, ThrowingSubscriberIsLoggedAndOthersStillReceive) {
    Testing::LogCapture log;
    Rx::Subject<int> subject;
    auto a = subject.Subscribe([](int) { throw std::runtime_error("bad subscriber"); });
    auto b = Record(subject);
    subject.OnNext(1);
    subject.OnNext(2);
    // The exception neither stops the emission it occurs in nor the next one, so both values
    // arrive.
    EXPECT_EQ(b.Values(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "A stream subscriber failed: bad subscriber"));
}

TEST(SubjectTest, UnhandledErrorIsLoggedNotThrown) {
    Testing::LogCapture log;
    Rx::Subject<int> subject;
    // Subscribes without an error handler, so the failure has nowhere to go but the log.
    auto a = subject.Subscribe([](int) {});
    subject.OnError(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Unhandled error in a stream: lost"));
}

TEST(ReplaySubjectTest, ReplaysItsBufferDuringSubscribeThenGoesLive) {
    struct Case {
        std::size_t buffer;
        std::vector<int> late;
    };
    // With a buffer of 2, the subscriber arrives when 2 and 3 are held, receives both, and then
    // gets 4 live. A buffer of 1 holds only 3, and the unbounded one has kept everything.
    for (const Case& c :
         {Case{1, {3, 4}}, Case{2, {2, 3, 4}}, Case{Rx::ReplaySubject<int>::Unbounded, {1, 2, 3, 4}}}) {
        Rx::ReplaySubject<int> subject(c.buffer);
        subject.OnNext(1);
        subject.OnNext(2);
        subject.OnNext(3);
        auto late = Record(subject);
        subject.OnNext(4);
        EXPECT_EQ(late.Values(), c.late) << "buffer " << c.buffer;
    }
}

TEST(ReplaySubjectTest, AfterCompletionReplaysTheBufferThenCompletion) {
    Rx::ReplaySubject<int> subject(1);
    subject.OnNext(1);
    subject.OnNext(2);
    subject.OnCompleted();
    auto late = Record(subject);
    // The 2 pushed 1 out of the single-value buffer, and completion doesn't clear what is left.
    EXPECT_EQ(late.Events(), (std::vector<M>{M::Next(0, 2), M::Completed(0)}));
}

TEST(ReplaySubjectTest, ValuePushedWhileReplayingReachesTheNewSubscriber) {
    Rx::ReplaySubject<int> subject(1);
    subject.OnNext(1);
    std::vector<int> seen;
    // Pushing 2 during the replay of 1 also replaces the only buffered value. The new subscriber
    // must still get 2 exactly once, after 1: neither missed nor delivered both from the buffer
    // and live.
    auto d = subject.Subscribe([&](int v) {
        seen.push_back(v);
        if (v == 1)
            subject.OnNext(2);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(BehaviorSubjectTest, GivesTheCurrentValueThenLaterOnes) {
    Rx::BehaviorSubject<int> subject(5);
    auto a = Record(subject);
    subject.OnNext(6);
    auto b = Record(subject);
    EXPECT_EQ(subject.Value(), 6);
    subject.OnCompleted();
    auto late = Record(subject);
    EXPECT_EQ(a.Values(), (std::vector<int>{5, 6}));
    // Subscribing after 6 was pushed starts the record with 6; the initial 5 is gone.
    EXPECT_EQ(b.Events(), (std::vector<M>{M::Next(0, 6), M::Completed(0)}));
    // Once completed, the current value is no longer handed out, unlike the replaying subject,
    // which repeats its buffer first.
    EXPECT_EQ(late.Events(), (std::vector<M>{M::Completed(0)}));
}

}  // namespace
