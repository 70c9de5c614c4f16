/*
 * Checks operators that join several streams: latest-value pairing, sampling, merging and
 * flattening. The two-input tables run through one helper, which subscribes a recorder first and
 * then pushes scripted values and completions into two subjects, so the order of the steps alone
 * decides the expected events. Other tests drive subjects directly to cover values delivered
 * during subscription, errors and disposal. Those also check that the inputs are left without
 * observers, since an input still being observed would keep a finished chain alive.
 */
#include "rx/Observable.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using M = Testing::Marble<int>;
using S = Testing::Marble<std::string>;
using Testing::Record;

// Keeps the operands in order, so a swapped pair would show: left 1 and right 7 must give "1:7".
std::string Join(int a, int b) {
    return std::to_string(a) + ":" + std::to_string(b);
}

// The marble tables of the two-input operators: left and right are subjects driven by the
// steps, in order ('l'/'r' push a value, 'L'/'R' complete that side).
struct Step {
    // A letter other than the four matches no branch in Drive, so that step does nothing.
    char what;
    int value = 0;
};

// A template because the tests pass generic lambdas, which have no single function type.
template <class Op>
std::vector<S> Drive(Op op, const std::vector<Step>& steps) {
    Rx::Subject<int> left;
    Rx::Subject<int> right;
    // Subscribes before the first step, since a subject drops values pushed while nobody listens.
    auto rec = Record(op(left.AsObservable(), right.AsObservable()));
    for (const Step& s : steps) {
        if (s.what == 'l')
            left.OnNext(s.value);
        if (s.what == 'r')
            right.OnNext(s.value);
        if (s.what == 'L')
            left.OnCompleted();
        if (s.what == 'R')
            right.OnCompleted();
    }
    return rec.Events();
}

TEST(CombineTest, CombineLatestEmitsOnEitherOnceBothHaveAValue) {
    auto op = [](auto l, auto r) { return l.CombineLatest(r, Join); };
    // Left 1 alone emits nothing. Right 7 completes the first pair, then 8 pairs with the
    // remembered 1, and left 2 with the remembered 8.
    EXPECT_EQ(Drive(op, {{'l', 1}, {'r', 7}, {'r', 8}, {'l', 2}}),
              (std::vector<S>{S::Next(0, "1:7"), S::Next(0, "1:8"), S::Next(0, "2:8")}));
    // The left side's last value outlives its completion, so right 8 still gives "1:8". Completion
    // waits for both sides.
    EXPECT_EQ(Drive(op, {{'l', 1}, {'r', 7}, {'L'}, {'r', 8}, {'R'}}),
              (std::vector<S>{S::Next(0, "1:7"), S::Next(0, "1:8"), S::Completed(0)}));
    // A side that ends without a value means nothing can ever be combined.
    EXPECT_EQ(Drive(op, {{'l', 1}, {'R'}}), (std::vector<S>{S::Completed(0)}));
}

TEST(CombineTest, WithLatestFromSamplesTheRightOnEachLeftValue) {
    auto op = [](auto l, auto r) { return l.WithLatestFrom(r, Join); };
    // Left 1 is dropped because the right has no value yet. 5 replaces 3 without emitting, left 2
    // samples it, and right 6 changes only what a later left value would see.
    EXPECT_EQ(Drive(op, {{'l', 1}, {'r', 3}, {'r', 5}, {'l', 2}, {'r', 6}}),
              (std::vector<S>{S::Next(0, "2:5")}));
    // The right side completing neither ends the result nor forgets 5; the left side completing
    // does end it.
    EXPECT_EQ(Drive(op, {{'r', 5}, {'R'}, {'l', 1}, {'L'}}),
              (std::vector<S>{S::Next(0, "1:5"), S::Completed(0)}));
}

TEST(CombineTest, WithLatestFromSeesARightValueAvailableAtSubscribe) {
    Rx::Subject<int> left;
    // Delivers 4 while being subscribed, so the very first left value already finds a partner.
    Rx::BehaviorSubject<int> right(4);
    auto rec = Record(left.AsObservable().WithLatestFrom(right, Join));
    left.OnNext(1);
    EXPECT_EQ(rec.Values(), (std::vector<std::string>{"1:4"}));
}

TEST(CombineTest, MergeInterleavesAndCompletesWithTheLastInput) {
    Rx::Subject<int> a;
    Rx::Subject<int> b;
    // The 0 arrives during the subscription and therefore comes first. That input is then already
    // complete, but the result stays open for the other two.
    auto rec = Record(Rx::Merge(a, b, Rx::Return(0)));
    a.OnNext(1);
    b.OnNext(2);
    a.OnCompleted();
    b.OnNext(3);
    b.OnCompleted();
    EXPECT_EQ(rec.Events(),
              (std::vector<M>{M::Next(0, 0), M::Next(0, 1), M::Next(0, 2), M::Next(0, 3), M::Completed(0)}));
}

TEST(CombineTest, AnErrorOnAnyInputEndsTheCombinationAndLeavesTheOthers) {
    using Op = std::function<Rx::Observable<int>(Rx::Observable<int>, Rx::Observable<int>)>;
    const std::vector<std::pair<const char*, Op>> cases = {
        {"Merge", [](auto l, auto r) { return l.Merge(r); }},
        {"CombineLatest",
         [](auto l, auto r) { return l.CombineLatest(r, [](int x, int y) { return x + y; }); }},
        {"WithLatestFrom",
         [](auto l, auto r) { return l.WithLatestFrom(r, [](int x, int y) { return x + y; }); }},
    };
    for (const auto& [name, op] : cases) {
        Rx::Subject<int> left;
        Rx::Subject<int> right;
        auto rec = Record(op(left.AsObservable(), right.AsObservable()));
        right.OnError(std::make_exception_ptr(std::runtime_error("right failed")));
        // One side failing must also release the other, which is still live and could otherwise go
        // on feeding the ended chain.
        EXPECT_FALSE(left.HasObservers()) << name;
        left.OnNext(1);
        EXPECT_EQ(rec.Events(), (std::vector<M>{M::Error(0, "right failed")})) << name;
    }
}

TEST(CombineTest, DisposingLeavesBothInputs) {
    Rx::Subject<int> left;
    Rx::Subject<int> right;
    // All three chains share the same two subjects, so the checks at the end pass only if each one
    // lets go of both sides.
    auto d = left.AsObservable().CombineLatest(right, [](int x, int y) { return x + y; }).Subscribe();
    auto e = left.AsObservable().WithLatestFrom(right, [](int x, int y) { return x + y; }).Subscribe();
    auto f = left.AsObservable().Merge(right).Subscribe();
    d.Dispose();
    e.Dispose();
    f.Dispose();
    EXPECT_FALSE(left.HasObservers());
    EXPECT_FALSE(right.HasObservers());
}

TEST(CombineTest, SelectManyMergesInnerSequences) {
    Rx::Subject<int> outer;
    // Each inner sequence emits v * 10 and then v: 1 gives 10, 1 and 2 gives 20, 2. Both finish at
    // once, so the outer completion ends the result.
    auto rec = Record(outer.AsObservable().SelectMany([](int v) { return Rx::Return(v).StartWith(v * 10); }));
    outer.OnNext(1);
    outer.OnNext(2);
    outer.OnCompleted();
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Next(0, 10), M::Next(0, 1), M::Next(0, 20), M::Next(0, 2),
                                            M::Completed(0)}));
}

}  // namespace
