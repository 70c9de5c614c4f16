/*
 * Checks how long subscription chains live and who keeps them alive. One table of chain shapes
 * runs through three tests: dropping the handle, disposing it, and disposing it from inside the
 * subscriber. Lifetime is measured by the reference count of a token captured in the subscriber,
 * and by whether the sources still have observers. A separate test covers timed work, which the
 * scheduler holds instead of a source.
 */
#include "rx/Observable.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Every chain shape is held by its sources only: a subscription whose handle was dropped lives
// on while its sources do, and everything is freed once they go or once it is disposed. The
// token captured by the subscriber shows whether the chain is still alive.
struct Sources {
    Rx::Subject<int> a;
    // Delivers its current value on subscription, so the two-input chains can emit as soon as a
    // does.
    Rx::BehaviorSubject<int> b{0};
};
using Chain = std::function<Rx::Observable<int>(Sources&)>;

const std::vector<std::pair<const char*, Chain>>& Chains() {
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::pair<const char*, Chain>> chains = {
        {"Select/Where",
         [](Sources& s) {
             return s.a.AsObservable().Select([](int v) { return v + 1; }).Where([](int) { return true; });
         }},
        {"CombineLatest",
         [](Sources& s) {
             return s.a.AsObservable().CombineLatest(s.b, [](int x, int y) { return x + y; });
         }},
        {"WithLatestFrom",
         [](Sources& s) { return s.a.AsObservable().WithLatestFrom(s.b, [](int x, int) { return x; }); }},
        {"Merge", [](Sources& s) { return s.a.AsObservable().Merge(s.b); }},
        {"SelectSwitch",
         [](Sources& s) { return s.a.AsObservable().SelectSwitch([b = s.b](int) { return b; }); }},
        {"Concat", [](Sources& s) { return s.a.AsObservable().Concat(s.b); }},
        {"Share", [](Sources& s) { return s.a.AsObservable().Share(); }},
        {"TakeUntil", [](Sources& s) { return s.a.AsObservable().TakeUntil(s.b.AsObservable().Skip(1)); }},
        {"Scan/Distinct/StartWith",
         [](Sources& s) {
             return s.a.AsObservable()
                 .Scan(0, [](int x, int y) { return x + y; })
                 .DistinctUntilChanged()
                 .StartWith(1);
         }},
    };
    return chains;
}

TEST(OwnershipTest, ADroppedHandleKeepsListeningUntilTheSourcesGo) {
    for (const auto& [name, chain] : Chains()) {
        auto token = std::make_shared<int>(0);
        // Optional, so the test can destroy both sources at a chosen moment while the token is
        // still in scope.
        auto sources = std::make_optional<Sources>();
        (void)chain(*sources).Subscribe([token](int) { ++*token; });
        sources->a.OnNext(1);
        // Only a lower bound, as the shapes emit different numbers of values: Select/Where
        // delivers one, while Merge delivers b's initial 0 and then 1.
        EXPECT_GT(*token, 0) << name;
        EXPECT_GT(token.use_count(), 1) << name;
        sources.reset();
        // A count of 1 means only the local token is left, so the subscriber and the chain holding
        // it are gone.
        EXPECT_EQ(token.use_count(), 1) << name << ": chain outlived its sources";
    }
}

TEST(OwnershipTest, DisposingFreesTheChainWhileTheSourcesLive) {
    for (const auto& [name, chain] : Chains()) {
        auto token = std::make_shared<int>(0);
        Sources sources;
        auto handle = chain(sources).Subscribe([token](int) { ++*token; });
        handle.Dispose();
        // Checked while the sources are still alive, so it's the disposal that freed the
        // subscriber.
        EXPECT_EQ(token.use_count(), 1) << name;
        EXPECT_FALSE(sources.a.HasObservers()) << name;
        EXPECT_FALSE(sources.b.HasObservers()) << name;
    }
}

TEST(OwnershipTest, SubscriberDisposingItselfDuringOnNextReceivesNothingMore) {
    for (const auto& [name, chain] : Chains()) {
        Sources sources;
        std::vector<int> seen;
        // Declared ahead of the subscription because the callback refers to it. While Subscribe is
        // still running it is empty, and disposing it then has no effect.
        Rx::Disposable self;
        self = chain(sources).Subscribe([&](int v) {
            seen.push_back(v);
            self.Dispose();
        });
        // Chains that emit during Subscribe did so before the handle existed.
        const std::size_t before = seen.size();
        sources.a.OnNext(1);
        sources.a.OnNext(2);
        sources.b.OnNext(3);
        // Allows one value after Subscribe, the one whose callback disposes the real handle. Merge
        // sees 0 while subscribing, so before is 1; then 1 arrives, and the later 2 and 3 must
        // not, leaving a size of 2.
        EXPECT_LE(seen.size(), before + 1) << name;
        EXPECT_FALSE(sources.a.HasObservers()) << name;
        EXPECT_FALSE(sources.b.HasObservers()) << name;
    }
}

class ScheduledOwnershipTest : public Testing::FrameTest {};

TEST_F(ScheduledOwnershipTest, SchedulerHoldsTimedWorkUntilItEnds) {
    auto token = std::make_shared<int>(0);
    (void)Rx::Timer(0.1).Subscribe([token](std::int64_t) { ++*token; });
    // The handle was dropped and no subject is involved, so the pending timer is what holds the
    // token.
    EXPECT_GT(token.use_count(), 1);
    Testing::FrameLoop::Step(0.1);
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(token.use_count(), 1);

    Rx::Subject<int> subject;
    auto handle = subject.AsObservable().DelayFrame(1).Subscribe([token](int) { ++*token; });
    handle.Dispose();
    // Nothing was emitted here: disposing alone must free the subscriber, without stepping another
    // frame.
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
