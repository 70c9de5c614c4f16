/*
 * The tests subscribe to a queue of waiting items and check what it emits, returns and logs. Each
 * successful Add or Consume emits the whole list, while a duplicate or a missing item emits
 * nothing. Strings compare by value and shared pointers by identity.
 */
#include "framework/Common/Rx/ProducerConsummerObservable.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace QueueTests {

// A named class, not an alias, because the warning text includes the type name of the concrete
// queue.
class PopupQueue : public Common::Rx::ProducerConsummerObservable<std::string> {};

struct Popup {
    std::string id;
    // Supplies the text the warning shows for a pointer item, in place of an address.
    std::string ToString() const { return "Popup " + id; }
};
class PointerQueue : public Common::Rx::ProducerConsummerObservable<std::shared_ptr<Popup>> {};

// Records every emission: its content and the address of the list that carried it.
struct Emissions {
    std::vector<std::vector<std::string>> contents;
    std::vector<const void*> lists;
    Rx::Disposable subscription;
    // The callback holds this, so the recorder must not be copied or moved while it is subscribed.
    explicit Emissions(Common::Rx::IProducerConsummerObservable<std::string>& queue) {
        subscription = queue.Subscribe([this](const std::vector<std::string>& list) {
            // The content has to be copied, since the same list changes with the next operation.
            // The address is kept for comparison only.
            contents.push_back(list);
            lists.push_back(&list);
        });
    }
};

TEST(ProducerConsummerObservableTest, AddAndConsumeEmitTheWholeQueueInOrder) {
    PopupQueue queue;
    Emissions seen(queue);
    queue.Add("x");
    queue.Add("y");
    EXPECT_TRUE(queue.Consume("x"));
    EXPECT_EQ(seen.contents, (std::vector<std::vector<std::string>>{{"x"}, {"x", "y"}, {"y"}}));
    ASSERT_EQ(seen.lists.size(), 3u);
    EXPECT_EQ(seen.lists[0], seen.lists[1]);  // the live list, not a copy
    EXPECT_EQ(seen.lists[1], seen.lists[2]);
}

TEST(ProducerConsummerObservableTest, DuplicateAddIsIgnoredWithAWarning) {
    Testing::LogCapture log;
    PopupQueue queue;
    Emissions seen(queue);
    queue.Add("x");
    queue.Add("x");
    EXPECT_EQ(seen.contents, (std::vector<std::vector<std::string>>{{"x"}}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "data x already in queue QueueTests::PopupQueue"));
}

TEST(ProducerConsummerObservableTest, ConsumingAMissingItemReturnsFalseAndEmitsNothing) {
    PopupQueue queue;
    // Added before the recorder subscribes: the empty result below also shows that a new
    // subscriber is not sent the current queue.
    queue.Add("x");
    Emissions seen(queue);
    EXPECT_FALSE(queue.Consume("z"));
    EXPECT_TRUE(seen.contents.empty());
}

TEST(ProducerConsummerObservableTest, PointerItemsCompareByIdentityAndLogTheirText) {
    Testing::LogCapture log;
    PointerQueue queue;
    auto first = std::make_shared<Popup>(Popup{"bonus"});
    auto twin = std::make_shared<Popup>(Popup{"bonus"});
    queue.Add(first);
    queue.Add(twin);  // equal content, another object: both wait
    queue.Add(first);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "data Popup bonus already in queue QueueTests::PointerQueue"));
    EXPECT_TRUE(queue.Consume(twin));
    // The second attempt fails because the first removed the twin. The equal-looking first item is
    // still waiting and does not match.
    EXPECT_FALSE(queue.Consume(twin));
}

}  // namespace QueueTests
