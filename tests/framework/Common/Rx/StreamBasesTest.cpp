/*
 * Compares four stream base classes by how they treat their source and their late subscribers. The
 * simple stream subscribes the source for each subscriber, the shared one holds a single
 * subscription while somebody listens, the repeatable one connects once and replays its latest
 * value, and the subject stream is pushed by hand. CountingSource counts the source subscriptions,
 * and Record collects the events a subscriber received. The repeatable stream alone needs
 * InjectBase, which hands it the context that ends its connection.
 */
#include "framework/Common/Rx/RepeatableStream.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Common/Rx/SimpleStream.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "support/LogCapture.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Framework code lives under namespace Common, where `Rx::` must still name the library.
namespace Common::User {
// This only has to compile. Inside Common, the name Rx finds Common::Rx before the global library,
// so the library's names must be reachable through that namespace too.
inline Rx::Observable<int> NameLookupProbe() {
    return Rx::Subject<int>().AsObservable();
}
}  // namespace Common::User

namespace StreamBasesTests {

using M = Testing::Marble<int>;
using Testing::Record;

// A source that counts its subscriptions and lets the test push into them.
struct CountingSource {
    Rx::Subject<int> subject;
    int subscriptions = 0;
    // Defer runs the lambda at each subscription, which is what makes the count rise. The lambda
    // captures this, so the source must outlive the streams built on it; the tests declare it
    // first for that to hold.
    Rx::Observable<int> Observable(std::optional<int> startWith = std::nullopt) {
        return Rx::Defer([this, startWith] {
            ++subscriptions;
            return startWith ? subject.AsObservable().StartWith(*startWith) : subject.AsObservable();
        });
    }
};

// Feature streams as the game writes them: a base with the value type, plus the feature's
// interface over the same observable.
class IScoreStream : public virtual Rx::IObservable<int> {};

// IScoreStream inherits IObservable<int> virtually, so it shares one such base with the stream
// class, whose Subscribe then also serves calls made through the interface.
class SimpleScore : public Common::Rx::SimpleStream<int>, public IScoreStream {
public:
    void Init(Rx::Observable<int> source) { SetObservable(source); }
};
class SharedScore : public Common::Rx::SharedStream<int>, public IScoreStream {
public:
    void Init(Rx::Observable<int> source) { SetObservable(source); }
};
class RepeatableScore : public Common::Rx::RepeatableStream<int>, public IScoreStream {
public:
    void Init(Rx::Observable<int> source) { SetObservable(source); }
};
class ScoreCommands : public Common::Rx::SubjectStream<int>, public IScoreStream {};

TEST(StreamBasesTest, FeatureStreamIsUsableThroughItsInterface) {
    auto stream = std::make_shared<SimpleScore>();
    Rx::Subject<int> source;
    stream->Init(source);
    std::shared_ptr<IScoreStream> consumer = stream;

    std::vector<int> direct;
    auto d = consumer->Subscribe([&](int v) { direct.push_back(v); });
    auto onConcrete = stream->Subscribe([](int) {});
    // The interface offers Subscribe; AsObservable wraps the shared pointer so that operators such
    // as Select can follow.
    auto composed = Record(Rx::AsObservable(consumer).Select([](int v) { return v * 2; }));
    source.OnNext(3);
    EXPECT_EQ(direct, (std::vector<int>{3}));
    EXPECT_EQ(composed.Values(), (std::vector<int>{6}));
}

TEST(StreamBasesTest, SimpleStreamSubscribesItsSourceOncePerSubscriber) {
    CountingSource source;
    auto stream = std::make_shared<SimpleScore>();
    stream->Init(source.Observable());
    auto a = Record(stream);
    auto b = Record(stream);
    source.subject.OnNext(1);
    EXPECT_EQ(source.subscriptions, 2);
    EXPECT_EQ(a.Values(), (std::vector<int>{1}));
    EXPECT_EQ(b.Values(), (std::vector<int>{1}));
}

TEST(StreamBasesTest, SharedStreamSharesOneSourceSubscriptionAndNeverReplays) {
    CountingSource source;
    auto stream = std::make_shared<SharedScore>();
    stream->Init(source.Observable());
    auto a = Record(stream);
    auto b = Record(stream);
    source.subject.OnNext(1);
    EXPECT_EQ(source.subscriptions, 1);
    a.Dispose();
    b.Dispose();
    // With both subscribers gone the source is released, so the next subscriber causes
    // subscription number two and sees nothing of the earlier value 1.
    EXPECT_FALSE(source.subject.HasObservers());

    auto c = Record(stream);
    EXPECT_EQ(source.subscriptions, 2);
    EXPECT_TRUE(c.Events().empty());
    source.subject.OnCompleted();
    EXPECT_EQ(c.Events(), (std::vector<M>{M::Completed(0)}));
}

// The source chain ends with its first value, and the only subscriber leaves inside it: the
// stream is idle again, not finished, and a later subscriber gets a fresh source subscription.
TEST(StreamBasesTest, SharedStreamLeftInsideTheLastValueOfItsSourceStartsAgain) {
    // Disposes its own subscription while a value is being delivered, and notes whether any end
    // signal still reaches it.
    struct Leaver final : Rx::IObserver<int> {
        Rx::Disposable handle;
        std::vector<int> seen;
        bool ended = false;
        void OnNext(const int& value) override {
            seen.push_back(value);
            handle.Dispose();
        }
        void OnError(std::exception_ptr) override { ended = true; }
        void OnCompleted() override { ended = true; }
    };
    CountingSource source;
    auto stream = std::make_shared<SharedScore>();
    // Take(1) completes right after its first value, so the stream meets the departure of its last
    // subscriber and the end of its source within one push.
    stream->Init(source.Observable().Take(1));
    auto leaver = std::make_shared<Leaver>();
    // The handle is assigned in time because the source sends nothing during Subscribe; OnNext
    // needs it to leave.
    leaver->handle = stream->Subscribe(Rx::ObserverPtr<int>(leaver));
    source.subject.OnNext(1);
    EXPECT_EQ(leaver->seen, (std::vector<int>{1}));
    EXPECT_FALSE(leaver->ended);
    EXPECT_FALSE(source.subject.HasObservers());

    // The new subscription gets a Take(1) of its own, so the value 2 arrives and is followed by
    // completion.
    auto later = Record(stream);
    EXPECT_EQ(source.subscriptions, 2);
    source.subject.OnNext(2);
    EXPECT_EQ(later.Events(), (std::vector<M>{M::Next(0, 2), M::Completed(0)}));
}

class RepeatableStreamTest : public ::testing::Test {
protected:
    // The context is handed over before a test sets a source or subscribes, so it is there when
    // the stream connects.
    RepeatableStreamTest() { stream->InjectBase(context); }
    CountingSource source;
    std::shared_ptr<Rx::CompositeDisposable> context = std::make_shared<Rx::CompositeDisposable>();
    std::shared_ptr<RepeatableScore> stream = std::make_shared<RepeatableScore>();
};

TEST_F(RepeatableStreamTest, OneSourceSubscriptionAndTheLatestValueDuringSubscribe) {
    // The start value 1 is sent while the first subscriber connects the stream. The second
    // subscriber comes after 2, so it gets 2 from the buffer and then 3 live.
    stream->Init(source.Observable(/*startWith=*/1));
    auto a = Record(stream);
    source.subject.OnNext(2);
    auto b = Record(stream);
    EXPECT_EQ(b.Values(), (std::vector<int>{2}));  // delivered inside Subscribe
    source.subject.OnNext(3);
    EXPECT_EQ(source.subscriptions, 1);
    EXPECT_EQ(a.Values(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b.Values(), (std::vector<int>{2, 3}));
}

TEST_F(RepeatableStreamTest, HotValuesBeforeTheFirstSubscriberAreLostAndNothingIsInvented) {
    // Setting the source does not connect it. That waits for the first subscriber, so 1 is lost
    // and no default value stands in for it.
    stream->Init(source.subject);
    source.subject.OnNext(1);
    auto a = Record(stream);
    EXPECT_TRUE(a.Events().empty());
    source.subject.OnNext(2);
    EXPECT_EQ(a.Values(), (std::vector<int>{2}));
}

TEST_F(RepeatableStreamTest, SourceStaysConnectedWhenEveryoneLeavesUntilTheContextIsDisposed) {
    stream->Init(source.Observable());
    auto a = Record(stream);
    a.Dispose();
    // Nobody is listening now, yet the connection is still open and buffers the 5; a shared stream
    // would have let its source go.
    source.subject.OnNext(5);
    auto b = Record(stream);
    EXPECT_EQ(b.Values(), (std::vector<int>{5}));
    b.Dispose();

    context->Dispose();
    EXPECT_FALSE(source.subject.HasObservers());
    source.subject.OnNext(6);
    auto late = Record(stream);
    EXPECT_EQ(late.Values(), (std::vector<int>{5}));  // the buffered value outlives the connection
    // A subscriber that comes after the context was disposed does not connect the source again.
    EXPECT_EQ(source.subscriptions, 1);
}

TEST_F(RepeatableStreamTest, CompletionPassesOnAndIsReplayedAfterTheLastValue) {
    stream->Init(source.Observable());
    auto a = Record(stream);
    source.subject.OnNext(7);
    source.subject.OnCompleted();
    // This subscriber arrives after the end and still receives both the buffered value and the
    // completion, in that order.
    auto late = Record(stream);
    EXPECT_EQ(a.Events(), (std::vector<M>{M::Next(0, 7), M::Completed(0)}));
    EXPECT_EQ(late.Events(), (std::vector<M>{M::Next(0, 7), M::Completed(0)}));
}

TEST_F(RepeatableStreamTest, ANewSourceAfterConnectingChangesNothing) {
    stream->Init(source.Observable(1));
    auto a = Record(stream);
    // The stream is already connected to the first source, so the second subscriber gets the
    // buffered 1 and not 99.
    stream->Init(Rx::Return(99));
    auto b = Record(stream);
    EXPECT_EQ(b.Values(), (std::vector<int>{1}));
}

TEST(StreamBasesTest, SubjectStreamLosesValuesPushedWithoutSubscribers) {
    auto stream = std::make_shared<ScoreCommands>();
    // There is no buffer here: this value is gone before the recorder subscribes.
    stream->OnNext(1);
    auto a = Record(stream);
    stream->OnNext(2);
    stream->OnCompleted();
    EXPECT_EQ(a.Events(), (std::vector<M>{M::Next(0, 2), M::Completed(0)}));
}

}  // namespace StreamBasesTests
