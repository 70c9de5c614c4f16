/*
 * Checks the functions that build streams from nothing: fixed values, errors, deferred factories
 * and hand-written subscribe functions. Each source is recorded and the events compared; the
 * factory table needs no later push, because everything it expects arrives during Subscribe. Two
 * tests also count calls or releases, to show that work is done once per subscriber and cleaned up
 * once per subscription.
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

TEST(CreationTest, FactoriesDeliverDuringSubscribe) {
    struct Case {
        const char* name;
        Rx::Observable<int> source;
        std::vector<M> events;
    };
    // The last row throws inside the factory itself. The exception has to arrive as an error event
    // instead of escaping from Subscribe.
    const std::vector<Case> cases = {
        {"Return", Rx::Return(4), {M::Next(0, 4), M::Completed(0)}},
        {"Empty", Rx::Empty<int>(), {M::Completed(0)}},
        {"Never", Rx::Never<int>(), {}},
        {"Throw", Rx::Throw<int>(std::runtime_error("nope")), {M::Error(0, "nope")}},
        {"Defer", Rx::Defer([] { return Rx::Return(9); }), {M::Next(0, 9), M::Completed(0)}},
        {"Defer throwing",
         Rx::Defer([]() -> Rx::Observable<int> { throw std::runtime_error("factory"); }),
         {M::Error(0, "factory")}},
    };
    for (const Case& c : cases) {
        auto rec = Record(c.source);
        EXPECT_EQ(rec.Events(), c.events) << c.name;
    }
}

TEST(CreationTest, DeferCallsItsFactoryPerSubscriber) {
    int calls = 0;
    // The counter is raised inside the factory, so the value shows which call made it: 1 for the
    // first subscriber, 2 for the second.
    auto source = Rx::Defer([&] { return Rx::Return(++calls); });
    auto a = Record(source);
    auto b = Record(source);
    EXPECT_EQ(a.Values(), (std::vector<int>{1}));
    EXPECT_EQ(b.Values(), (std::vector<int>{2}));
}

TEST(CreationTest, CreateEnforcesTheGrammarAndDisposesItsResource) {
    int released = 0;
    Rx::ObserverPtr<int> pushed;
    auto source = Rx::Create<int>([&](Rx::ObserverPtr<int> observer) {
        // Keeps the observer reachable after the subscribe function returns, so the test can push
        // late. The second subscription overwrites it.
        pushed = observer;
        // Emitted before the resource has been returned, so delivery can't depend on that handle
        // existing.
        observer->OnNext(1);
        return Rx::Disposable::Create([&] { ++released; });
    });
    auto rec = Record(source);
    pushed->OnNext(2);
    pushed->OnCompleted();
    pushed->OnNext(3);
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Next(0, 1), M::Next(0, 2), M::Completed(0)}));
    // Completion alone releases the resource, and the 3 pushed afterwards is dropped.
    EXPECT_EQ(released, 1);

    auto again = Record(source);
    again.Dispose();
    // Pushes through the second observer after its disposal: the 4 is ignored and the release
    // count goes from 1 to 2.
    pushed->OnNext(4);
    EXPECT_EQ(again.Values(), (std::vector<int>{1}));
    EXPECT_EQ(released, 2);
}

TEST(CreationTest, SubscribingAnObservableWithoutSourceLogsAnError) {
    Testing::LogCapture log;
    Rx::Observable<int> unset;
    auto rec = Record(unset);
    EXPECT_TRUE(rec.Events().empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Subscribe on a stream that has no source"));
}

}  // namespace
