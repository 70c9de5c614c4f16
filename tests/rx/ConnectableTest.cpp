/*
 * Checks how one source subscription is shared among several subscribers, either by an explicit
 * connect or by counting subscribers. A source that counts its subscriptions tells a shared run
 * from a repeated one, while its subject shows whether anything is still attached. The sequence of
 * connecting, pushing and disposing matters throughout: values pushed while disconnected are lost,
 * and a synchronous source can finish before the connect call returns.
 */
#include "rx/Observable.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using M = Testing::Marble<int>;
using Testing::Record;

// A source that counts its subscriptions and lets the test push into the current one.
struct CountingSource {
    Rx::Subject<int> subject;
    int subscriptions = 0;
    Rx::Observable<int> Observable() {
        // The deferred lambda runs once for each subscription, which is what makes the count
        // exact. It captures this, so the struct must outlive the streams made from it and stay in
        // place.
        return Rx::Defer([this] {
            ++subscriptions;
            return subject.AsObservable();
        });
    }
};

TEST(ConnectableTest, PublishSubscribesTheSourceOnlyOnConnect) {
    CountingSource source;
    auto published = source.Observable().Publish();
    // Both recorders attach to the published stream and leave the source untouched, so the count
    // is still 0 before Connect.
    auto a = Record(published);
    auto b = Record(published);
    source.subject.OnNext(1);  // not connected: lost
    EXPECT_EQ(source.subscriptions, 0);

    auto connection = published.Connect();
    EXPECT_EQ(published.Connect(), connection);  // connecting twice shares the connection
    source.subject.OnNext(2);
    connection.Dispose();
    source.subject.OnNext(3);
    EXPECT_EQ(source.subscriptions, 1);
    EXPECT_EQ(a.Values(), (std::vector<int>{2}));
    EXPECT_EQ(b.Values(), (std::vector<int>{2}));
    EXPECT_FALSE(source.subject.HasObservers());
}

TEST(ConnectableTest, AnOldConnectionHandleDoesNotEndANewConnection) {
    CountingSource source;
    auto published = source.Observable().Publish();
    auto rec = Record(published);
    auto first = published.Connect();
    first.Dispose();
    // A copy of a handle that has already ended its connection. Disposing it again must leave the
    // second connection running, or the value 1 would be lost.
    Rx::Disposable stale = first;
    auto second = published.Connect();
    stale.Dispose();
    source.subject.OnNext(1);
    EXPECT_EQ(rec.Values(), (std::vector<int>{1}));
}

TEST(ConnectableTest, ShareConnectsOnFirstSubscriberAndDisconnectsAfterTheLast) {
    CountingSource source;
    auto shared = source.Observable().Share();
    auto a = Record(shared);
    auto b = Record(shared);
    EXPECT_EQ(source.subscriptions, 1);
    source.subject.OnNext(1);
    // One subscriber remains, so the connection stays up and 2 reaches b alone.
    a.Dispose();
    source.subject.OnNext(2);
    b.Dispose();
    EXPECT_FALSE(source.subject.HasObservers());

    source.subject.OnNext(3);
    // The count rises from zero again, which makes a second source subscription. The 3 was pushed
    // in between and is seen by nobody.
    auto c = Record(shared);
    source.subject.OnNext(4);
    EXPECT_EQ(source.subscriptions, 2);
    EXPECT_EQ(a.Values(), (std::vector<int>{1}));
    EXPECT_EQ(b.Values(), (std::vector<int>{1, 2}));
    EXPECT_EQ(c.Values(), (std::vector<int>{4}));
}

TEST(ConnectableTest, ShareOfASynchronousSourceReleasesItsConnection) {
    int subscriptions = 0;
    auto shared = Rx::Defer([&] {
                      ++subscriptions;
                      return Rx::Return(7);
                  }).Share();
    // The source emits and completes inside the connect that this first subscription triggers. The
    // recorder must be attached before that connect, or it would miss 7.
    auto a = Record(shared);
    EXPECT_EQ(a.Events(), (std::vector<M>{M::Next(0, 7), M::Completed(0)}));
    // The subject completed with the source: later subscribers only learn that it ended.
    auto b = Record(shared);
    EXPECT_EQ(b.Events(), (std::vector<M>{M::Completed(0)}));
    EXPECT_EQ(subscriptions, 1);
}

TEST(ConnectableTest, ReplayOneKeepsTheLatestValueAfterDisconnecting) {
    CountingSource source;
    auto replayed = source.Observable().Replay(1);
    auto connection = replayed.Connect();
    source.subject.OnNext(1);
    source.subject.OnNext(2);
    auto a = Record(replayed);
    // With the source cut off, 3 never enters the buffer, so b is replayed the same 2 that a
    // received.
    connection.Dispose();
    source.subject.OnNext(3);
    auto b = Record(replayed);
    EXPECT_EQ(a.Values(), (std::vector<int>{2}));
    EXPECT_EQ(b.Values(), (std::vector<int>{2}));
}

TEST(ConnectableTest, SharedSubscriberThatEndsDuringConnectDisconnectsTheSource) {
    Rx::BehaviorSubject<int> source(1);
    auto shared = source.AsObservable().Share();
    // The value arrives while the first subscriber connects, before its handle exists.
    auto rec = Record(shared.Take(1));
    EXPECT_EQ(rec.Events(), (std::vector<M>{M::Next(0, 1), M::Completed(0)}));
    // Take ends the only subscription while connecting is still under way, so the connection has
    // to be released once its handle is available.
    EXPECT_FALSE(source.HasObservers());
    // A fresh connection makes the source deliver its current 1 once more, followed by the live 2.
    auto again = Record(shared);
    source.OnNext(2);
    EXPECT_EQ(again.Values(), (std::vector<int>{1, 2}));
}

}  // namespace
