/*
 * Checks how nested containers share bindings and end together. Lookup goes from a child up
 * through its parents and never down, while an object belongs to the container that holds its
 * binding. The fixture prepares an application container but leaves it unstarted, so that a test
 * can add bindings or children before starting parents ahead of children.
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

using Entries = std::vector<std::string>;

// Application → scene → view, as the game nests them.
class SubContainerTest : public ::testing::Test {
protected:
    SubContainerTest() {
        application.Bind<Journal>().FromInstance(journal);
        application.Bind<int>().FromInstance(1);
        // Lazy, so Alpha is made only when something asks for it, which may be a child container.
        application.Bind<Alpha>();
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Di::Container application;
};

// The view has no int and takes the scene's 2, the nearest one, while the application still sees
// its own 1. The view's float stays invisible to both containers above it.
TEST_F(SubContainerTest, AChildLooksInItselfFirstThenInItsParents) {
    auto scene = application.CreateSubContainer();
    auto view = scene->CreateSubContainer();
    scene->Bind<int>().FromInstance(2);
    scene->Bind<Beta>();  // needs Alpha, bound two levels up
    view->Bind<float>().FromInstance(0.5f);
    ASSERT_TRUE(application.Start());
    ASSERT_TRUE(scene->Start());
    ASSERT_TRUE(view->Start());

    EXPECT_EQ(*view->Resolve<int>(), 2);
    EXPECT_EQ(*application.Resolve<int>(), 1);
    EXPECT_EQ(view->Resolve<Beta>()->alpha, application.Resolve<Alpha>());
    EXPECT_FALSE(application.HasBinding<float>());
    EXPECT_FALSE(scene->HasBinding<float>());
}

// Alpha is first created while the scene starts, because Beta needs it. It still belongs to the
// application, where it is bound, so the scene's end disposes Beta alone.
TEST_F(SubContainerTest, AParentSingleAskedForByAChildLivesWithTheParent) {
    ASSERT_TRUE(application.Start());
    {
        Di::Container scene(application);
        scene.Bind<Beta>().NonLazy();
        ASSERT_TRUE(scene.Start());
    }
    // The scene ended: its Beta went, the application's Alpha stays, alive and undisposed.
    EXPECT_EQ(journal->entries,
              (Entries{"Alpha.Init", "Alpha.Initialize", "Beta.Init", "Beta.Initialize", "Beta.Dispose"}));
    auto alpha = application.Resolve<Alpha>();
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->disposeCount, 0);
}

TEST_F(SubContainerTest, ChildrenEndBeforeTheirParentAndAreLeftDetached) {
    application.Bind<Gamma>().NonLazy();
    auto scene = application.CreateSubContainer();
    auto view = scene->CreateSubContainer();
    scene->Bind<Beta>().NonLazy();
    view->BindInterfacesAndSelfTo<Channel, IReader>().NonLazy();
    ASSERT_TRUE(application.Start());
    ASSERT_TRUE(scene->Start());
    ASSERT_TRUE(view->Start());
    journal->entries.clear();

    // The innermost container ends first: the view's Channel, then the scene's Beta, then the
    // application's own objects. Gamma was made when the application started and Alpha only when
    // the scene needed it, so newest first puts Alpha before Gamma.
    application.Dispose();
    EXPECT_EQ(journal->entries,
              (Entries{"Channel.Dispose", "Beta.Dispose", "Alpha.Dispose", "Gamma.Dispose"}));
    EXPECT_TRUE(view->IsDisposed());
    // The test still holds the scene after its parent has ended, so the link back must be cleared
    // rather than left pointing at a finished container.
    EXPECT_EQ(scene->Parent(), nullptr);

    Testing::LogCapture log;
    // A disposed container can still be asked: it returns null and logs one error.
    EXPECT_EQ(view->Resolve<IReader>(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

TEST_F(SubContainerTest, AChildThatEndsEarlyLeavesTheParentIntact) {
    ASSERT_TRUE(application.Start());
    auto scene = application.CreateSubContainer();
    scene->Bind<Beta>().NonLazy();
    ASSERT_TRUE(scene->Start());
    // Destroys the scene while the application lives on. The parent has to forget this child, or
    // its own Dispose below would reach a deleted object.
    scene.reset();

    auto again = application.CreateSubContainer();
    again->Bind<Beta>().NonLazy();
    ASSERT_TRUE(again->Start());
    application.Dispose();  // must not touch the first scene, long gone
    EXPECT_TRUE(again->IsDisposed());
}

}  // namespace
}  // namespace DiTest
