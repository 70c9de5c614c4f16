/*
 * The tests push values by hand into subjects and compare what the stream helpers record. The
 * combine-latest helpers emit when either side changes, once both have a value. The with-latest
 * helpers emit on the left side alone and merely sample the right. The filters pass values through
 * or drop them by null or bool.
 */
#include "framework/Common/Rx/RxExtensions.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Testing::Record;

struct LevelStart {
    int level = 0;
    // Tuples holding this type are compared in the expectations, which needs equality on the
    // element.
    bool operator==(const LevelStart&) const = default;
};

TEST(RxExtensionsTest, WithLatestFromSelectRightSamplesTheStateOnEachEvent) {
    Rx::Subject<Rx::Unit> clicks;
    Rx::Subject<int> state;
    auto rec = Record(Common::RxExtensions::WithLatestFromSelectRight(clicks, state));
    clicks.OnNext({});  // no state yet: nothing
    state.OnNext(3);
    state.OnNext(5);
    // The click samples the newest state, so it gives 5 and the earlier 3 is never seen.
    clicks.OnNext({});
    state.OnNext(6);  // state alone: nothing
    EXPECT_EQ(rec.Values(), (std::vector<int>{5}));
}

TEST(RxExtensionsTest, CombineLatestSelectLeftReemitsTheLeftOnRightChanges) {
    Rx::Subject<int> a;
    Rx::Subject<std::string> b;
    auto rec = Record(Common::RxExtensions::CombineLatestSelectLeft(a, b));
    a.OnNext(1);
    b.OnNext("x");
    // The left side has not changed, but its 1 is emitted again because the right side did.
    b.OnNext("y");
    a.OnNext(2);
    EXPECT_EQ(rec.Values(), (std::vector<int>{1, 1, 2}));
}

TEST(RxExtensionsTest, CombinationsOfTwoInputs) {
    Rx::Subject<int> left;
    Rx::Subject<std::string> right;
    auto tuple = Record(Common::RxExtensions::CombineLatestToTuple(left, right));
    auto selectRight = Record(Common::RxExtensions::CombineLatestSelectRight(left, right));
    auto unit = Record(Common::RxExtensions::CombineLatestSelectUnit(left, right));
    auto withTuple = Record(Common::RxExtensions::WithLatestFromToTuple(left, right));
    auto withLeft = Record(Common::RxExtensions::WithLatestFromSelectLeft(left, right));
    left.OnNext(1);
    // The first value on the right completes the pair, so the combine-latest results get {1, "a"}.
    // The with-latest results stay empty: the left 1 came too early and is not kept for later.
    right.OnNext("a");
    left.OnNext(2);
    // Adds a third emission, {2, "b"}, to the combine-latest results and none to the with-latest
    // ones, which end with {2, "a"} alone.
    right.OnNext("b");

    using P = std::tuple<int, std::string>;
    EXPECT_EQ(tuple.Values(), (std::vector<P>{{1, "a"}, {2, "a"}, {2, "b"}}));
    EXPECT_EQ(selectRight.Values(), (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(unit.Values().size(), 3u);
    EXPECT_EQ(withTuple.Values(), (std::vector<P>{{2, "a"}}));
    EXPECT_EQ(withLeft.Values(), (std::vector<int>{2}));
}

TEST(RxExtensionsTest, WithLatestFromToTupleFlatFlattensThePair) {
    Rx::Subject<std::tuple<bool, LevelStart>> source;
    // A behavior subject already holds its 4, so the very first source event finds a value to
    // join.
    Rx::BehaviorSubject<int> right(4);
    auto rec = Record(Common::RxExtensions::WithLatestFromToTupleFlat(source, right));
    source.OnNext({true, LevelStart{7}});
    EXPECT_EQ(rec.Values(), (std::vector<std::tuple<bool, LevelStart, int>>{{true, LevelStart{7}, 4}}));
}

TEST(RxExtensionsTest, NullFilters) {
    // A plain record can never be null, so one filter passes both records and the other passes
    // none. The pointer half below shows the filters separating values.
    Rx::Subject<LevelStart> records;
    auto everyRecord = Record(Common::RxExtensions::WhereNotNull(records));
    auto noRecord = Record(Common::RxExtensions::WhereNull(records));
    records.OnNext({1});
    records.OnNext({2});
    EXPECT_EQ(everyRecord.Values().size(), 2u);
    EXPECT_TRUE(noRecord.Values().empty());

    Rx::Subject<std::shared_ptr<int>> pointers;
    auto notNull = Record(Common::RxExtensions::WhereNotNull(pointers));
    auto null = Record(Common::RxExtensions::WhereNull(pointers));
    pointers.OnNext(nullptr);
    pointers.OnNext(std::make_shared<int>(1));
    EXPECT_EQ(notNull.Values().size(), 1u);
    // Stops the test if nothing was recorded, because the next line indexes the list.
    ASSERT_EQ(null.Values().size(), 1u);
    EXPECT_EQ(null.Values()[0], nullptr);
}

TEST(RxExtensionsTest, BoolFilters) {
    Rx::Subject<bool> flags;
    auto yes = Record(Common::RxExtensions::WhereTrue(flags));
    auto no = Record(Common::RxExtensions::WhereFalse(flags));
    for (bool v : {true, false, false, true})
        flags.OnNext(v);
    EXPECT_EQ(yes.Values(), (std::vector<bool>{true, true}));
    EXPECT_EQ(no.Values(), (std::vector<bool>{false, false}));
}

}  // namespace
