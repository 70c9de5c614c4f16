/*
 * Checks operators that reshape a stream by pushing ints through a Rx::Subject and comparing what
 * the far end of the chain received. Each test subscribes first and pushes afterwards, and no
 * frame loop is stepped, so the expectations rely on delivery happening inside the push itself.
 * The table tests run many operators through one body, with the case name in the failure message;
 * the later tests cover type changes, callback order and disposal.
 */
#include "rx/Observable.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using M = Testing::Marble<int>;
using Testing::Record;

// Pushes `input` into a subject, then completes it, through `op`; returns what came out.
template <class Op>
auto Drive(const std::vector<int>& input, Op op) {
    Rx::Subject<int> subject;
    // Recording has to start before the loop, because a plain subject does not replay earlier
    // values to a late subscriber.
    auto rec = Record(op(subject.AsObservable()));
    for (int v : input)
        subject.OnNext(v);
    // An operator such as Take(2) has already completed by now, so for it this second completion
    // must add nothing.
    subject.OnCompleted();
    return rec.recorder->Events();
}

TEST(TransformTest, OperatorsOverASequence) {
    using Op = std::function<Rx::Observable<int>(Rx::Observable<int>)>;
    struct Case {
        const char* name;
        Op op;
        std::vector<int> input;
        std::vector<int> output;
    };
    // The seeded Scan emits running results but not the seed: 100 gives 101, 103, 106. Unseeded,
    // the first value passes unchanged and becomes the accumulator: 2, then 6, then 24. The keyed
    // DistinctUntilChanged compares tens with the last value let through, so 12 and 21 are
    // dropped, while 13 returns because 25 came before it.
    const std::vector<Case> cases = {
        {"Select", [](auto s) { return s.Select([](int v) { return v * 10; }); }, {1, 2}, {10, 20}},
        {"Where", [](auto s) { return s.Where([](int v) { return v % 2 == 0; }); }, {1, 2, 3, 4}, {2, 4}},
        {"Scan seeded",
         [](auto s) { return s.Scan(100, [](int acc, int v) { return acc + v; }); },
         {1, 2, 3},
         {101, 103, 106}},
        {"Scan unseeded",
         [](auto s) { return s.Scan([](int acc, int v) { return acc * v; }); },
         {2, 3, 4},
         {2, 6, 24}},
        {"DistinctUntilChanged",
         [](auto s) { return s.DistinctUntilChanged(); },
         {1, 1, 2, 2, 1, 3, 3},
         {1, 2, 1, 3}},
        {"DistinctUntilChanged by key",
         [](auto s) { return s.DistinctUntilChanged([](int a, int b) { return a / 10 == b / 10; }); },
         {11, 12, 25, 21, 13},
         {11, 25, 13}},
        {"Pairwise",
         [](auto s) {
             // Packs both halves of a pair into one int: (1, 2) becomes 12 and (2, 3) becomes 23.
             // Three inputs give two pairs, as the first value has no predecessor.
             return s.Pairwise().Select([](const Rx::Pair<int>& p) { return p.previous * 10 + p.current; });
         },
         {1, 2, 3},
         {12, 23}},
        {"Take", [](auto s) { return s.Take(2); }, {1, 2, 3}, {1, 2}},
        {"Skip", [](auto s) { return s.Skip(2); }, {1, 2, 3, 4}, {3, 4}},
        {"StartWith", [](auto s) { return s.StartWith(7, 8); }, {1}, {7, 8, 1}},
        {"First with predicate", [](auto s) { return s.First([](int v) { return v > 1; }); }, {1, 2, 3}, {2}},
    };
    for (const Case& c : cases) {
        auto events = Drive(c.input, c.op);
        std::vector<int> values;
        for (auto& e : events)
            if (e.kind == M::Kind::Next)
                values.push_back(*e.value);
        EXPECT_EQ(values, c.output) << c.name;
        // Stops here on an empty recording, since calling back() on an empty vector is undefined.
        ASSERT_FALSE(events.empty()) << c.name;
        EXPECT_EQ(events.back(), M::Completed(0)) << c.name;
    }
}

TEST(TransformTest, ThrowingFunctionBecomesTheErrorAndStopsTheSource) {
    using Op = std::function<Rx::Observable<int>(Rx::Observable<int>)>;
    // Returns its input except for 2, which throws, so the value 1 gets through every operator
    // below before the failure.
    auto fail = [](int v) -> int {
        if (v == 2)
            throw std::runtime_error("bad value");
        return v;
    };
    const std::vector<std::pair<const char*, Op>> cases = {
        {"Select", [&](auto s) { return s.Select(fail); }},
        {"Where", [&](auto s) { return s.Where([&](int v) { return fail(v) > 0; }); }},
        {"Scan", [&](auto s) { return s.Scan(0, [&](int, int v) { return fail(v); }); }},
        {"Do", [&](auto s) { return s.Do([&](int v) { fail(v); }); }},
    };
    for (const auto& [name, op] : cases) {
        Rx::Subject<int> subject;
        auto rec = Record(op(subject.AsObservable()));
        subject.OnNext(1);
        subject.OnNext(2);
        // Checked before 3 is pushed: the error alone must have detached the chain from the
        // subject.
        EXPECT_FALSE(subject.HasObservers()) << name;
        subject.OnNext(3);
        // The exception's text arrives as the error event, and 3 leaves no trace after it.
        EXPECT_EQ(rec.Events(), (std::vector<M>{M::Next(0, 1), M::Error(0, "bad value")})) << name;
    }
}

TEST(TransformTest, SelectChangesTheType) {
    Rx::Subject<int> subject;
    auto rec = Record(subject.AsObservable().Select([](int v) { return std::to_string(v) + "!"; }));
    subject.OnNext(4);
    EXPECT_EQ(rec.Values(), (std::vector<std::string>{"4!"}));
}

TEST(TransformTest, SeededScanMayAccumulateIntoAnotherType) {
    Rx::Subject<int> subject;
    std::vector<std::string> seen;
    auto sub =
        subject.AsObservable()
            .Scan(std::string("s"), [](const std::string& acc, int v) { return acc + std::to_string(v); })
            .Subscribe([&](const std::string& v) { seen.push_back(v); });
    // The accumulator stays a string throughout: "s" plus 1 gives "s1", then "s12".
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"s1", "s12"}));
    sub.Dispose();
}

TEST(TransformTest, DoSeesEveryNotificationBeforeTheSubscriber) {
    Rx::Subject<int> subject;
    std::vector<std::string> log;
    auto d = subject.AsObservable()
                 .Do([&](int v) { log.push_back("do " + std::to_string(v)); }, [&](std::exception_ptr) {},
                     [&] { log.push_back("do completed"); })
                 .Subscribe([&](int v) { log.push_back("got " + std::to_string(v)); },
                            [](std::exception_ptr) {}, [&] { log.push_back("completed"); });
    subject.OnNext(1);
    subject.OnCompleted();
    // The log interleaves per notification, so Do's callback runs directly before the subscriber's
    // for the value and again for the completion.
    EXPECT_EQ(log, (std::vector<std::string>{"do 1", "got 1", "do completed", "completed"}));
}

TEST(TransformTest, DisposedChainRunsNoSideEffect) {
    Rx::Subject<int> subject;
    int sideEffects = 0;
    // Subscribing without callbacks is enough to make Do run, so the counter measures the chain
    // itself.
    auto d =
        subject.AsObservable().Do([&](int) { ++sideEffects; }).Select([](int v) { return v; }).Subscribe();
    subject.OnNext(1);
    d.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(sideEffects, 1);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(TransformTest, AsUnitAndUnitCallbacks) {
    Rx::Subject<int> subject;
    int count = 0;
    auto d = subject.AsObservable().AsUnit().Subscribe([&] { ++count; });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(count, 2);
}

}  // namespace
