/*
 * Follows objects through creation, initialisation and disposal by comparing the journal with an
 * exact list of entries. The fixture binds a shared Journal, each test adds its own bindings and
 * starts the container, and some clear the journal so that only disposal remains. Together they
 * separate objects the container is responsible for from instances and transients that it leaves
 * to their holders.
 */
#include "di/Container.h"

#include "TestTypes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace DiTest {
namespace {

using Entries = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { container.Bind<Journal>().FromInstance(journal); }

    // Declared before the container, so it is built first for the constructor to bind and is
    // destroyed after it. Disposal notes written by the container's destructor still have
    // somewhere to go.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Di::Container container;
};

// Two orders are at work. Creation follows dependencies, so Alpha.Init precedes Beta.Init;
// Initialize follows the order of binding, so Beta comes before Alpha. No Initialize is called
// until both objects have been made.
TEST_F(LifecycleTest, EagerObjectsAreMadeAtStartThenInitialisedInBindingOrder) {
    container.Bind<Gamma>();  // lazy and unused: never made
    container.Bind<Beta>().NonLazy();
    container.Bind<Alpha>();  // made first, as Beta's dependency, but bound after it
    EXPECT_TRUE(journal->entries.empty());
    ASSERT_TRUE(container.Start());

    EXPECT_EQ(journal->entries, (Entries{"Alpha.Init", "Beta.Init", "Beta.Initialize", "Alpha.Initialize"}));
}

// The second Resolve returns the same object and adds no entries, so both steps happen once, on
// first use.
TEST_F(LifecycleTest, ALazySingleIsInitialisedBeforeItIsHandedOut) {
    container.Bind<Alpha>();
    ASSERT_TRUE(container.Start());
    EXPECT_TRUE(journal->entries.empty());

    container.Resolve<Alpha>();
    container.Resolve<Alpha>();
    EXPECT_EQ(journal->entries, (Entries{"Alpha.Init", "Alpha.Initialize"}));
}

// Creation order is Channel, Alpha, Beta, and disposal runs backwards through it, followed by the
// handed-over Gamma. Repeating Dispose adds nothing.
TEST_F(LifecycleTest, CreatedObjectsAreDisposedOnceNewestFirstAndInstancesOnlyWhenAsked) {
    auto kept = std::make_shared<Gamma>();
    auto handedOver = std::make_shared<Gamma>();
    // Both Gammas are injected so that they have a Journal and could note a Dispose. They differ
    // only in DisposeWithContainer.
    container.Bind<Gamma>().WithId("Kept").FromInstance(kept).Inject();
    container.Bind<Gamma>().WithId("HandedOver").FromInstance(handedOver).Inject().DisposeWithContainer();
    container.BindInterfacesAndSelfTo<Channel, IReader, IWriter, Rx::IDisposable>().NonLazy();
    container.Bind<Beta>().NonLazy();
    container.Bind<Alpha>();
    ASSERT_TRUE(container.Start());
    journal->entries.clear();

    container.Dispose();
    container.Dispose();
    EXPECT_EQ(journal->entries,
              (Entries{"Beta.Dispose", "Alpha.Dispose", "Channel.Dispose", "Gamma.Dispose"}));
    EXPECT_EQ(kept->disposeCount, 0);
    EXPECT_EQ(handedOver->disposeCount, 1);
    EXPECT_TRUE(container.IsDisposed());
}

TEST_F(LifecycleTest, DestroyingTheContainerDisposesAndReleasesItsObjects) {
    // A weak pointer does not keep Alpha alive, so its expiry shows that the container released
    // the object as well as disposing it.
    std::weak_ptr<Alpha> alpha;
    {
        Di::Container scene;
        scene.Bind<Journal>().FromInstance(journal);
        scene.Bind<Alpha>().NonLazy();
        ASSERT_TRUE(scene.Start());
        alpha = scene.Resolve<Alpha>();
    }
    EXPECT_TRUE(alpha.expired());
    EXPECT_EQ(journal->entries.back(), "Alpha.Dispose");
}

// The container injects a transient but neither initialises nor disposes it: Alpha.Init stays the
// only entry, even after the container has ended.
TEST_F(LifecycleTest, TransientsBelongToWhoeverAskedForThem) {
    container.Bind<Alpha>().AsTransient();
    ASSERT_TRUE(container.Start());
    auto alpha = container.Resolve<Alpha>();
    container.Dispose();

    EXPECT_TRUE(alpha->injected);
    EXPECT_EQ(journal->entries, (Entries{"Alpha.Init"}));
    EXPECT_EQ(alpha->disposeCount, 0);
}

// Both bindings are eager and lead to one object. The container has to recognise it, or Initialize
// and Dispose would each run twice.
TEST_F(LifecycleTest, AFactoryHandingBackAnotherBindingsSingleDoesNotRepeatItsLifecycle) {
    container.Bind<Alpha>().NonLazy();
    container.Bind<Tracked>().FromMethod([](Di::Container& c) { return c.Resolve<Alpha>(); }).NonLazy();
    ASSERT_TRUE(container.Start());
    EXPECT_EQ(container.Resolve<Tracked>(), container.Resolve<Alpha>());
    container.Dispose();

    EXPECT_EQ(journal->entries, (Entries{"Alpha.Init", "Alpha.Initialize", "Alpha.Dispose"}));
}

class Disposer : public Rx::IDisposable {
public:
    void Dispose() override { throw std::runtime_error("broken"); }
};

TEST_F(LifecycleTest, AFailingDisposeDoesNotStopTheOthers) {
    Testing::LogCapture log;
    container.Bind<Alpha>().NonLazy();
    // Made after Alpha and therefore disposed before it. The exception comes while Alpha is still
    // waiting, which is what makes Alpha's entry meaningful.
    container.Bind<Disposer>().NonLazy();
    ASSERT_TRUE(container.Start());
    journal->entries.clear();
    container.Dispose();
    EXPECT_EQ(journal->entries, (Entries{"Alpha.Dispose"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Disposing DiTest::(anonymous namespace)::Disposer failed: broken"));
}

}  // namespace
}  // namespace DiTest
