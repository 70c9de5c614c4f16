/*
 * Checks the time and frame based streams and operators against a frame loop driven by hand. A
 * test subscribes a recorder, advances frames with chosen durations and compares what arrived,
 * mostly as a table of frame numbers and notifications. The fixture resets clock, scheduler and
 * dispatcher around each test, so the first step is frame 1. Whatever a test subscribes or pushes
 * between two steps carries the number of the frame begun last.
 */
#include "rx/Observable.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace {

using L = Testing::Marble<std::int64_t>;
using M = Testing::Marble<int>;
using U = Testing::Marble<Rx::Unit>;
using Testing::FrameLoop;
using Testing::Record;

class TimeTest : public Testing::FrameTest {};

TEST_F(TimeTest, TimerFiresOnceInTheFrameThatReachesItsDueTime) {
    auto rec = Record(Rx::Timer(1.0));
    FrameLoop::Steps(12, 0.1);  // 10 × 0.1 s reaches 1 s despite rounding
    EXPECT_EQ(rec.Events(), (std::vector<L>{L::Next(10, 0), L::Completed(10)}));
    EXPECT_EQ(Rx::FrameScheduler::Instance().PendingCount(), 0u);
}

TEST_F(TimeTest, IntervalCountsEveryPeriodWithoutBursts) {
    auto rec = Record(Rx::Interval(0.5));
    FrameLoop::Steps(2, 0.25);  // 0.5 s
    FrameLoop::Step(2.0);       // overshoots by several periods: one value only
    // The clock stands at 2.5 s after frame 3, yet one more period is enough for the next value,
    // and the counter goes on with 2 instead of skipping the periods that were overshot.
    FrameLoop::Step(0.5);
    EXPECT_EQ(rec.Events(), (std::vector<L>{L::Next(2, 0), L::Next(3, 1), L::Next(4, 2)}));
}

TEST_F(TimeTest, GameTimeFollowsTheTimeScaleAndUnscaledTimeDoesNot) {
    Engine::Time::SetTimeScale(0.5);
    auto game = Record(Rx::Timer(1.0, Rx::TimeSource::Game));
    auto unscaled = Record(Rx::Timer(1.0, Rx::TimeSource::Unscaled));
    // A step adds 0.5 s of unscaled time but 0.25 s of game time, so the 1 s timers come due in
    // frames 2 and 4.
    FrameLoop::Steps(4, 0.5);
    EXPECT_EQ(game.Events(), (std::vector<L>{L::Next(4, 0), L::Completed(4)}));
    EXPECT_EQ(unscaled.Events(), (std::vector<L>{L::Next(2, 0), L::Completed(2)}));
}

TEST_F(TimeTest, DisposingAPendingTimerCancelsIt) {
    auto rec = Record(Rx::Timer(0.1, 0.1));
    FrameLoop::Step(0.1);
    rec.Dispose();
    FrameLoop::Steps(3, 0.1);
    EXPECT_EQ(rec.Values(), (std::vector<std::int64_t>{0}));
    EXPECT_EQ(Rx::FrameScheduler::Instance().PendingCount(), 0u);
}

TEST_F(TimeTest, FrameStreamsStartOnTheNextFrame) {
    auto next = Record(Rx::NextFrame());
    auto update = Record(Rx::EveryUpdate().Take(3));
    auto late = Record(Rx::EveryLateUpdate().Take(2));
    FrameLoop::Steps(4);
    EXPECT_EQ(next.Events(), (std::vector<U>{U::Next(1, {}), U::Completed(1)}));
    EXPECT_EQ(update.Events(),
              (std::vector<L>{L::Next(1, 1), L::Next(2, 2), L::Next(3, 3), L::Completed(3)}));
    EXPECT_EQ(late.Events(), (std::vector<L>{L::Next(1, 1), L::Next(2, 2), L::Completed(2)}));
}

TEST_F(TimeTest, WorkSubscribedDuringAnUpdateStartsNextFrame) {
    std::vector<Testing::Recording<std::int64_t>> added;
    auto d = Rx::EveryUpdate().Subscribe([&](std::int64_t) {
        if (added.empty())
            added.push_back(Record(Rx::EveryUpdate()));
    });
    FrameLoop::Steps(3);
    ASSERT_EQ(added.size(), 1u);
    // The inner stream was added in frame 1 and starts with 2, which shows that the values are
    // frame numbers and not a count per subscription.
    EXPECT_EQ(added[0].Values(), (std::vector<std::int64_t>{2, 3}));
}

TEST_F(TimeTest, WorkDisposedByOtherWorkDuringAnUpdateDoesNotRun) {
    Testing::Recording<std::int64_t> second;
    auto first = Rx::EveryUpdate().Subscribe([&](std::int64_t frame) {
        if (frame == 2)
            second.Dispose();
    });
    // Subscribed after the callback that disposes it, so that callback runs earlier in the same
    // pass; in frame 2 this stream is gone before its turn comes.
    second = Record(Rx::EveryUpdate());
    FrameLoop::Steps(3);
    EXPECT_EQ(second.Values(), (std::vector<std::int64_t>{1}));
}

TEST_F(TimeTest, DelayMovesValuesAndCompletionButNotErrors) {
    Rx::Subject<int> subject;
    auto rec = Record(subject.AsObservable().Delay(0.2));
    subject.OnNext(1);
    FrameLoop::Step(0.1);
    // Pushed at 0.1 s, so it is due at 0.3 s, in frame 3; the completion waits the same 0.2 s and
    // follows it. The first value, pushed at 0 s, is due in frame 2.
    subject.OnNext(2);
    subject.OnCompleted();
    FrameLoop::Steps(3, 0.1);
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Next(2, 1), M::Next(3, 2), M::Completed(3)}));

    Rx::Subject<int> failing;
    auto err = Record(failing.AsObservable().Delay(0.2));
    failing.OnNext(1);
    // Four steps have run by now. The error passes at once in frame 4 and discards the value still
    // waiting.
    failing.OnError(std::make_exception_ptr(std::runtime_error("now")));
    EXPECT_EQ(err.Events(), (std::vector<M>{M::Error(4, "now")}));
}

TEST_F(TimeTest, DelayFrameDeliversNFramesLater) {
    Rx::Subject<int> subject;
    auto rec = Record(subject.AsObservable().DelayFrame(2));
    auto immediate = Record(subject.AsObservable().DelayFrame(0));
    FrameLoop::Step();
    subject.OnNext(1);
    FrameLoop::Step();
    subject.OnNext(2);
    FrameLoop::Steps(3);
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Next(3, 1), M::Next(4, 2)}));
    // A delay of zero frames delivers inside OnNext, so the values keep the frame they were pushed
    // in.
    EXPECT_EQ(immediate.Events(), (std::vector<M>{M::Next(1, 1), M::Next(2, 2)}));
}

TEST_F(TimeTest, DisposingADelayDropsWhatWasWaiting) {
    Rx::Subject<int> subject;
    auto rec = Record(subject.AsObservable().Delay(0.1).Do([](int) {}));
    subject.OnNext(1);
    rec.Dispose();
    FrameLoop::Steps(2, 0.1);
    EXPECT_TRUE(rec.Events().empty());
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_EQ(Rx::FrameScheduler::Instance().PendingCount(), 0u);
}

TEST_F(TimeTest, ObserveOnMainThreadDeliversWhenTheDispatcherDrains) {
    Rx::Subject<int> subject;
    auto rec = Record(subject.AsObservable().ObserveOnMainThread());
    subject.OnNext(1);
    // Even a value pushed on the test's own thread is posted rather than passed straight through.
    EXPECT_TRUE(rec.Events().empty());
    std::thread worker([&] {
        subject.OnNext(2);
        subject.OnCompleted();
    });
    // Joining first ensures that both notifications from the worker are queued before the step
    // drains the dispatcher.
    worker.join();
    FrameLoop::Step();
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Next(1, 1), M::Next(1, 2), M::Completed(1)}));
}

TEST_F(TimeTest, ObserveOnMainThreadDropsPostedValuesAfterDispose) {
    Rx::Subject<int> subject;
    int sideEffects = 0;
    auto d = subject.AsObservable().ObserveOnMainThread().Do([&](int) { ++sideEffects; }).Subscribe();
    subject.OnNext(1);
    d.Dispose();
    FrameLoop::Step();
    EXPECT_EQ(sideEffects, 0);
}

TEST_F(TimeTest, ObserveOnMainThreadKeepsASynchronousSourcesValues) {
    auto rec = Record(Rx::Return(3).ObserveOnMainThread());
    FrameLoop::Step();
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Next(1, 3), M::Completed(1)}));
}

TEST_F(TimeTest, ResetDropsEveryScheduledWork) {
    auto rec = Record(Rx::EveryUpdate());
    FrameLoop::Reset();
    FrameLoop::Step();
    EXPECT_TRUE(rec.Events().empty());
}

}  // namespace
