/*
 * Covers the ways to bind a type in Di::Container and what resolving it then gives. The tests that
 * resolve follow one order: bind, Start, then Resolve. Most checks compare pointers, because the
 * question is often whether two requests reach the same object and not just equal ones.
 */
#include "di/Container.h"

#include "TestTypes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace DiTest {
namespace {

struct AnimationData {
    std::string clip;
};
struct Button {
    int index = 0;
};

TEST(BindingTest, InstancesAreHandedOutAsBoundAndToldApartByTypeAndId) {
    Di::Container container;
    auto config = std::make_shared<Journal>();
    container.Bind<Journal>().FromInstance(config);
    // Two bindings of one type can stand side by side because the id is part of the key: asking
    // with the id gives 3.0, asking without it gives 1.5.
    container.Bind<float>().WithId("EndOfGameTiming").FromInstance(3.0f);
    container.Bind<float>().FromInstance(1.5f);
    container.Bind<AnimationData>().WithId("EndOfGameRewarded").FromInstance(AnimationData{"double"});
    container.Bind<std::vector<Button>>()
        .WithId("EndOfGameRewarded")
        .FromInstance(std::vector<Button>{{1}, {2}});
    ASSERT_TRUE(container.Start());

    // An instance given as a shared pointer is handed out as that very object, so the pointers are
    // compared.
    EXPECT_EQ(container.Resolve<Journal>(), config);
    EXPECT_EQ(*container.Resolve<float>("EndOfGameTiming"), 3.0f);
    EXPECT_EQ(*container.Resolve<float>(), 1.5f);
    EXPECT_EQ(container.Resolve<AnimationData>("EndOfGameRewarded")->clip, "double");
    EXPECT_EQ(container.Resolve<std::vector<Button>>("EndOfGameRewarded")->size(), 2u);
    // Compares addresses, not values: repeated requests must return one stored object.
    EXPECT_EQ(container.Resolve<float>("EndOfGameTiming"), container.Resolve<float>("EndOfGameTiming"));
}

TEST(BindingTest, SingleIsSharedAndTransientIsNewEachTime) {
    Di::Container container;
    container.Bind<Alpha>().AsSingle();
    container.Bind<Journal>().AsTransient();
    ASSERT_TRUE(container.Start());

    EXPECT_EQ(container.Resolve<Alpha>(), container.Resolve<Alpha>());
    // Both results live until the comparison ends, so the second object cannot reuse the first
    // one's address and look the same.
    EXPECT_NE(container.Resolve<Journal>(), container.Resolve<Journal>());
}

TEST(BindingTest, OneObjectAnswersToItselfAndEachInterface) {
    Di::Container container;
    container.Bind<Journal>();
    container.BindInterfacesAndSelfTo<Channel, IReader, IWriter>().AsSingle();
    container.BindInterfacesTo<Alpha, Rx::IDisposable>().AsSingle();
    ASSERT_TRUE(container.Start());

    auto channel = container.Resolve<Channel>();
    auto reader = container.Resolve<IReader>();
    auto writer = container.Resolve<IWriter>();
    ASSERT_TRUE(channel && reader && writer);
    // Written through one interface and read through another, so the value 42 arrives only if both
    // lead to one object.
    writer->Write(42);
    EXPECT_EQ(reader->Read(), 42);
    EXPECT_EQ(channel->Read(), 42);
    // The cast goes back to Channel because pointers to different base classes of one object may
    // hold different addresses.
    EXPECT_EQ(dynamic_cast<Channel*>(reader.get()), channel.get());
    EXPECT_EQ(dynamic_cast<Channel*>(writer.get()), channel.get());

    // BindInterfacesTo leaves the class itself unbound.
    EXPECT_FALSE(container.HasBinding<Alpha>());
    EXPECT_NE(dynamic_cast<Alpha*>(container.Resolve<Rx::IDisposable>().get()), nullptr);
}

TEST(BindingTest, ToAndFromMethodProvideTheContract) {
    Di::Container container;
    container.Bind<Journal>().FromInstance(Journal{});
    container.Bind<IReader>().To<Channel>();
    int calls = 0;
    // The factory receives the container and can resolve what it needs. The reader starts at 0, so
    // the channel it makes holds 0 + 7 = 7.
    container.Bind<IWriter>().WithId("Factory").FromMethod([&calls](Di::Container& c) {
        ++calls;
        auto channel = std::make_shared<Channel>();
        channel->Write(c.Resolve<IReader>()->Read() + 7);
        return channel;
    });
    ASSERT_TRUE(container.Start());

    EXPECT_NE(dynamic_cast<Channel*>(container.Resolve<IReader>().get()), nullptr);
    auto made = container.Resolve<IWriter>("Factory");
    // Names no scope, yet the second request returns the first result and the factory has run only
    // once.
    EXPECT_EQ(container.Resolve<IWriter>("Factory"), made);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dynamic_cast<Channel&>(*made).Read(), 7);
}

struct Keys {
    // One constant serves as the id in WithId and as the template argument of Di::Id, so the two
    // cannot drift apart.
    static constexpr Di::FixedString Timing{"EndOfGameTiming"};
};

class UsesConstant {
public:
    int timing = 0;
    // The container supplies the argument when it creates the object. The field starts at 0, so
    // reading 4 proves that this ran with the bound value.
    void Init(Di::Id<Keys::Timing, int> value) { timing = *value; }
};

TEST(BindingTest, AnIdentifierConstantServesBothBindingAndParameter) {
    Di::Container container;
    container.Bind<int>().WithId(Keys::Timing).FromInstance(4);
    container.Bind<UsesConstant>();
    ASSERT_TRUE(container.Start());
    EXPECT_EQ(container.Resolve<UsesConstant>()->timing, 4);
}

TEST(BindingTest, ResolveAllListsEveryBindingLocalFirstThenParent) {
    Di::Container parent;
    parent.Bind<int>().WithId("a").FromInstance(1);
    // The child is linked to its parent on construction, and the parent is started first.
    Di::Container child(parent);
    child.Bind<int>().WithId("b").FromInstance(2);
    child.Bind<int>().FromInstance(3);
    child.Bind<float>().FromInstance(9.0f);
    ASSERT_TRUE(parent.Start());
    ASSERT_TRUE(child.Start());

    std::vector<int> values;
    for (const auto& value : child.ResolveAll<int>())
        values.push_back(*value);
    // Ids do not filter the list: the child's 2 and 3 come in binding order, then the parent's 1.
    // The child's float is left out by type.
    EXPECT_EQ(values, (std::vector<int>{2, 3, 1}));
    // Lookup goes from child to parent only, so the parent does not see the child's float.
    EXPECT_TRUE(parent.ResolveAll<float>().empty());
}

TEST(BindingTest, HasBindingMatchesTypeAndId) {
    Di::Container container;
    container.Bind<int>().WithId("x").FromInstance(1);
    // Type and id must both match, and the answer is available before Start.
    EXPECT_TRUE(container.HasBinding<int>("x"));
    EXPECT_FALSE(container.HasBinding<int>());
    EXPECT_FALSE(container.HasBinding<float>("x"));
}

}  // namespace
}  // namespace DiTest
