#include "rx/Observable.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The observer contract at the edges the callback API hides: raw observers that dispose their
// own subscription inside a call, or throw out of one.
namespace {

using M = Testing::Marble<int>;
using Testing::FrameLoop;

// A raw observer that records what it is told and can dispose its own handle, or throw, when
// a given notification arrives.
template <class T>
class Probe final : public Rx::IObserver<T> {
public:
    enum class On { Nothing, Next, Error, Completed };

    On disposeOn = On::Nothing;
    On throwOn = On::Nothing;
    Rx::Disposable handle;
    std::vector<Testing::Marble<T>> events;

    void OnNext(const T& value) override {
        events.push_back(Testing::Marble<T>::Next(0, value));
        React(On::Next);
    }
    void OnError(std::exception_ptr error) override {
        events.push_back(Testing::Marble<T>::Error(0, Rx::Detail::DescribeError(error)));
        React(On::Error);
    }
    void OnCompleted() override {
        events.push_back(Testing::Marble<T>::Completed(0));
        React(On::Completed);
    }

private:
    void React(On what) {
        if (disposeOn == what)
            handle.Dispose();
        if (throwOn == what)
            throw std::runtime_error("probe failed");
    }
};

template <class T>
std::shared_ptr<Probe<T>> Subscribe(const Rx::Observable<T>& source, typename Probe<T>::On disposeOn) {
    auto probe = std::make_shared<Probe<T>>();
    probe->disposeOn = disposeOn;
    probe->handle = source.Subscribe(Rx::ObserverPtr<T>(probe));
    return probe;
}

using IntProbe = Probe<int>;
using Chain = std::function<Rx::Observable<int>(const Rx::Observable<int>&)>;
struct ChainCase {
    const char* name;
    Chain chain;
};

// Chains whose last value and completion arrive in one upstream call, and the operators that
// may follow them: each must stop at once when its observer disposes inside that value.
const std::vector<ChainCase>& EndingChains() {
    static const std::vector<ChainCase> cases = {
        {"Take(1)", [](const Rx::Observable<int>& s) { return s.Take(1); }},
        {"Take(2).Skip(1)", [](const Rx::Observable<int>& s) { return s.Take(2).Skip(1); }},
        {"First", [](const Rx::Observable<int>& s) { return s.First(); }},
        {"First(predicate)",
         [](const Rx::Observable<int>& s) { return s.First([](int v) { return v > 0; }); }},
        {"Take.Select",
         [](const Rx::Observable<int>& s) { return s.Take(1).Select([](int v) { return v; }); }},
        {"Take.Where",
         [](const Rx::Observable<int>& s) { return s.Take(1).Where([](int) { return true; }); }},
        {"Take.Scan",
         [](const Rx::Observable<int>& s) { return s.Take(1).Scan([](int a, int b) { return a + b; }); }},
        {"Take.SeededScan",
         [](const Rx::Observable<int>& s) { return s.Take(1).Scan(0, [](int a, int b) { return a + b; }); }},
        {"Take.DistinctUntilChanged",
         [](const Rx::Observable<int>& s) { return s.Take(1).DistinctUntilChanged(); }},
        {"Take.Skip", [](const Rx::Observable<int>& s) { return s.Take(1).Skip(0); }},
        {"Take.Do", [](const Rx::Observable<int>& s) { return s.Take(1).Do([](int) {}); }},
        {"Take.Pairwise",
         [](const Rx::Observable<int>& s) {
             return s.Take(2).Pairwise().Select([](const Rx::Pair<int>& p) { return p.current; });
         }},
        {"Take.First",
         [](const Rx::Observable<int>& s) { return s.Take(3).First([](int v) { return v == 2; }); }},
    };
    return cases;
}

TEST(ContractTest, ObserverDisposingInTheLastValueReceivesNothingMore) {
    for (const auto& [name, chain] : EndingChains()) {
        Rx::Subject<int> subject;
        auto probe = Subscribe(chain(subject.AsObservable()), IntProbe::On::Next);
        subject.OnNext(1);
        subject.OnNext(2);
        subject.OnNext(3);
        subject.OnCompleted();
        ASSERT_EQ(probe->events.size(), 1u) << name;
        EXPECT_EQ(probe->events[0].kind, M::Kind::Next) << name;
        EXPECT_FALSE(subject.HasObservers()) << name;
    }
}

// Do runs its callback before forwarding: a callback that ends the subscription stops what it
// was about to forward.
TEST(ContractTest, DoCallbackThatDisposesStopsTheNotificationItPrecedes) {
    const auto fail = [](Rx::Subject<int>& s) {
        s.OnError(std::make_exception_ptr(std::runtime_error("x")));
    };
    const auto complete = [](Rx::Subject<int>& s) { s.OnCompleted(); };
    const auto next = [](Rx::Subject<int>& s) { s.OnNext(1); };
    struct Case {
        const char* name;
        std::function<void(Rx::Subject<int>&)> push;
    };
    for (const auto& [name, push] :
         {Case{"OnNext", next}, Case{"OnError", fail}, Case{"OnCompleted", complete}}) {
        Rx::Subject<int> subject;
        auto probe = std::make_shared<IntProbe>();
        auto stop = [probe] { probe->handle.Dispose(); };
        auto chain =
            subject.AsObservable().Do([stop](int) { stop(); }, [stop](std::exception_ptr) { stop(); }, stop);
        probe->handle = chain.Subscribe(Rx::ObserverPtr<int>(probe));
        push(subject);
        EXPECT_TRUE(probe->events.empty()) << name;
        EXPECT_FALSE(subject.HasObservers()) << name;
    }
}

// A shared view whose last subscriber leaves inside the value that ends the source chain has
// disconnected, not completed: the next subscriber starts a new source subscription.
TEST(ContractTest, ShareOverAnEndingChainStartsAgainAfterTheLastSubscriberLeftInItsValue) {
    for (const auto& [name, chain] : EndingChains()) {
        Rx::Subject<int> subject;
        int subscriptions = 0;
        auto shared = chain(Rx::Defer([&] {
                          ++subscriptions;
                          return subject.AsObservable();
                      })).Share();
        auto first = Subscribe(shared, IntProbe::On::Next);
        subject.OnNext(1);
        subject.OnNext(2);
        ASSERT_EQ(first->events.size(), 1u) << name;
        EXPECT_FALSE(subject.HasObservers()) << name;

        auto later = Subscribe(shared, IntProbe::On::Nothing);
        EXPECT_EQ(subscriptions, 2) << name;
        EXPECT_TRUE(later->events.empty()) << name;
        subject.OnNext(1);
        subject.OnNext(2);
        subject.OnNext(3);
        ASSERT_FALSE(later->events.empty()) << name;
        EXPECT_EQ(later->events.front().kind, M::Kind::Next) << name;
        EXPECT_EQ(later->events.back().kind, M::Kind::Completed) << name;
    }
}

// A subscriber that throws out of a subject's emission: the exception reaches whoever pushed,
// and the subject is left as if the call had gone through.
TEST(ContractTest, SubscriptionDisposedAfterAThrowingEmissionIsReleased) {
    Rx::Subject<int> subject;
    auto thrower = Subscribe(subject.AsObservable(), IntProbe::On::Nothing);
    thrower->throwOn = IntProbe::On::Next;
    auto token = std::make_shared<int>(0);
    auto other = subject.Subscribe([token](int) { ++*token; });
    EXPECT_THROW(subject.OnNext(1), std::runtime_error);
    other.Dispose();
    EXPECT_EQ(token.use_count(), 1) << "the disposed subscriber is still held";
    thrower->handle.Dispose();
    EXPECT_FALSE(subject.HasObservers());
}

struct TerminalCase {
    const char* name;
    Probe<int>::On on;
    std::function<void(const Rx::Subject<int>&)> push;
};

TEST(ContractTest, SubjectWhoseTerminalNotificationThrewLetsGoOfItsObservers) {
    const std::vector<TerminalCase> cases = {
        {"OnCompleted", IntProbe::On::Completed, [](const Rx::Subject<int>& s) { s.OnCompleted(); }},
        {"OnError", IntProbe::On::Error,
         [](const Rx::Subject<int>& s) { s.OnError(std::make_exception_ptr(std::logic_error("end"))); }},
    };
    for (const auto& [name, on, push] : cases) {
        Rx::Subject<int> subject;
        auto thrower = std::make_shared<IntProbe>();
        thrower->throwOn = on;
        auto token = std::make_shared<int>(0);
        auto held = subject.Subscribe(Rx::ObserverPtr<int>(thrower));
        auto other = subject.Subscribe([token](int) { ++*token; });
        EXPECT_THROW(push(subject), std::runtime_error) << name;
        EXPECT_FALSE(subject.HasObservers()) << name;
        EXPECT_EQ(token.use_count(), 1) << name;
        EXPECT_EQ(thrower.use_count(), 1) << name;
        subject.OnNext(1);
        EXPECT_EQ(thrower->events.size(), 1u) << name;
    }
}

// A subscriber that completes the subject from inside a value: the subscriber being called is
// detached but must stay alive until its own call returns.
TEST(ContractTest, SubjectCompletedFromItsOwnSubscriberKeepsThatSubscriberAliveUntilItReturns) {
    Rx::Subject<int> subject;
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    bool aliveAfterCompleting = false;
    auto a = subject.Subscribe([&, alive](int) {
        subject.OnCompleted();
        aliveAfterCompleting = !watch.expired();
    });
    alive.reset();
    auto b = Testing::Record(subject);
    subject.OnNext(1);
    EXPECT_TRUE(aliveAfterCompleting);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(b.Events(), (std::vector<M>{M::Completed(0)}));
    EXPECT_FALSE(subject.HasObservers());
}

// A subject that delivers during Subscribe: an observer throwing there never gets its handle,
// so its subscription must end with the throw.
TEST(ContractTest, ObserverThrowingWhileSubscribingIsNotLeftSubscribed) {
    struct Case {
        const char* name;
        std::function<Rx::Observable<int>()> make;
    };
    Rx::BehaviorSubject<int> behavior(1);
    Rx::ReplaySubject<int> replay;
    replay.OnNext(1);
    for (const auto& [name, make] : {Case{"BehaviorSubject", [&] { return behavior.AsObservable(); }},
                                     Case{"ReplaySubject", [&] { return replay.AsObservable(); }}}) {
        auto thrower = std::make_shared<IntProbe>();
        thrower->throwOn = IntProbe::On::Next;
        EXPECT_THROW(make().Subscribe(Rx::ObserverPtr<int>(thrower)), std::runtime_error) << name;
        EXPECT_EQ(thrower.use_count(), 1) << name;
    }
    behavior.OnNext(2);
    replay.OnNext(2);
    EXPECT_FALSE(behavior.HasObservers());
    EXPECT_FALSE(replay.HasObservers());
}

class ThrowingFrameWorkTest : public Testing::FrameTest {};

// Work that ends after one value: an observer throwing on that value must not see it again.
TEST_F(ThrowingFrameWorkTest, OneShotWorkWhoseObserverThrewDoesNotRunAgain) {
    struct Case {
        const char* name;
        std::function<Rx::Disposable(std::shared_ptr<Probe<std::int64_t>>)> start;
    };
    const std::vector<Case> cases = {
        {"Timer", [](auto probe) { return Rx::Timer(0.0).Subscribe(Rx::ObserverPtr<std::int64_t>(probe)); }},
        {"NextFrame",
         [](auto probe) {
             return Rx::NextFrame()
                 .Select([](Rx::Unit) { return std::int64_t{0}; })
                 .Subscribe(Rx::ObserverPtr<std::int64_t>(probe));
         }},
        {"EveryUpdate.Take(1)",
         [](auto probe) {
             return Rx::EveryUpdate().Take(1).Subscribe(Rx::ObserverPtr<std::int64_t>(probe));
         }},
    };
    for (const auto& [name, start] : cases) {
        FrameLoop::Reset();
        auto probe = std::make_shared<Probe<std::int64_t>>();
        probe->throwOn = Probe<std::int64_t>::On::Next;
        probe->handle = start(probe);
        EXPECT_THROW(FrameLoop::Step(), std::runtime_error) << name;
        FrameLoop::Steps(3);
        EXPECT_EQ(probe->events.size(), 1u) << name;
        EXPECT_EQ(Rx::FrameScheduler::Instance().PendingCount(), 0u) << name;
        EXPECT_EQ(probe.use_count(), 1) << name;
    }
}

// After work threw out of a pass, the scheduler still releases what is disposed or reset.
TEST_F(ThrowingFrameWorkTest, SchedulerReleasesWorkAfterAPassThatThrew) {
    auto probe = std::make_shared<Probe<std::int64_t>>();
    probe->throwOn = Probe<std::int64_t>::On::Next;
    probe->handle = Rx::EveryUpdate().Subscribe(Rx::ObserverPtr<std::int64_t>(probe));
    auto token = std::make_shared<int>(0);
    auto disposed = Rx::EveryUpdate().Subscribe([token](std::int64_t) { ++*token; });
    auto reset = Rx::Interval(0.5).Subscribe([token](std::int64_t) { ++*token; });
    EXPECT_THROW(FrameLoop::Step(), std::runtime_error);
    disposed.Dispose();
    EXPECT_EQ(token.use_count(), 2);
    Rx::FrameScheduler::Instance().Reset();
    EXPECT_EQ(Rx::FrameScheduler::Instance().PendingCount(), 0u);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(probe.use_count(), 1);
}

}  // namespace
