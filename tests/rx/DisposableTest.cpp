/*
 * Checks the handles that end subscriptions: the single handle, the group that disposes many, and
 * the slot that holds one at a time. A counter supplies handles that add one when they run, so
 * each expected number tells exactly how many disposals took place. The shared rule is that an
 * action runs at most once, and that a container already disposed also disposes whatever is given
 * to it later.
 */
#include "rx/CompositeDisposable.h"
#include "rx/Disposable.h"
#include "rx/SerialDisposable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Counter {
    int disposed = 0;
    Rx::Disposable Handle() {
        // The action captures this, so a counter must outlive its handles.
        return Rx::Disposable::Create([this] { ++disposed; });
    }
};

TEST(DisposableTest, CreateRunsOnceWhicheverCopyIsDisposed) {
    Counter c;
    Rx::Disposable a = c.Handle();
    // Copies share one state, which is why three calls across a and b still count 1.
    Rx::Disposable b = a;
    a.Dispose();
    b.Dispose();
    a.Dispose();
    EXPECT_EQ(c.disposed, 1);
    Rx::Disposable empty;
    empty.Dispose();  // harmless
}

TEST(DisposableTest, WeakDoesNotKeepItsTargetAlive) {
    Counter c;
    auto composite = std::make_shared<Rx::CompositeDisposable>();
    composite->Add(c.Handle());
    Rx::Disposable weak = Rx::Disposable::Weak(composite);
    // Watches the object without owning it, so expiry proves that the weak handle holds no
    // ownership either.
    std::weak_ptr<Rx::CompositeDisposable> watch = composite;
    composite.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(c.disposed, 1);  // destroying a composite disposes what it held
    weak.Dispose();            // target gone: nothing happens
}

TEST(CompositeDisposableTest, DisposesItemsOnceAndLateItemsAtOnce) {
    Counter c;
    Rx::CompositeDisposable composite;
    composite.Add(c.Handle());
    composite.Add(c.Handle());
    EXPECT_EQ(composite.Count(), 2u);
    composite.Dispose();
    composite.Dispose();
    EXPECT_EQ(c.disposed, 2);
    EXPECT_TRUE(composite.IsDisposed());

    composite.Add(c.Handle());
    EXPECT_EQ(c.disposed, 3);
    EXPECT_EQ(composite.Count(), 0u);
}

TEST(CompositeDisposableTest, RemoveDisposesTheItemAndClearKeepsItUsable) {
    // Declared before the composite because locals are destroyed in reverse order. The item added
    // last is still held at the end of the test and is disposed by the composite's destructor,
    // which writes to this counter.
    Counter c;
    Rx::CompositeDisposable composite;
    Rx::Disposable kept = c.Handle();
    Rx::Disposable removed = c.Handle();
    composite.Add(kept);
    composite.Add(removed);

    EXPECT_TRUE(composite.Remove(removed));
    // The item has already left the group, so the second call finds nothing and the count stays at
    // 1.
    EXPECT_FALSE(composite.Remove(removed));
    EXPECT_EQ(c.disposed, 1);

    composite.Clear();
    // Clear disposes only the kept item, taking the count from 1 to 2; the removed one isn't run
    // again.
    EXPECT_EQ(c.disposed, 2);
    EXPECT_FALSE(composite.IsDisposed());
    composite.Add(c.Handle());
    EXPECT_EQ(c.disposed, 2);
}

TEST(CompositeDisposableTest, ItemThatAddsDuringDisposeIsDisposedToo) {
    Counter c;
    Rx::CompositeDisposable composite;
    // Adds to the group while that group is being disposed. The late item must be disposed as
    // well, or it would stay behind in a finished group.
    composite.Add(Rx::Disposable::Create([&] { composite.Add(c.Handle()); }));
    composite.Dispose();
    EXPECT_EQ(c.disposed, 1);
}

TEST(SerialDisposableTest, ReplacingDisposesThePreviousAndDisposedDisposesNewOnes) {
    Counter c;
    Rx::SerialDisposable serial;
    serial.SetDisposable(c.Handle());
    serial.SetDisposable(c.Handle());
    // Setting the second handle disposes the first, while the second stays live until the slot
    // itself is disposed.
    EXPECT_EQ(c.disposed, 1);
    serial.Dispose();
    EXPECT_EQ(c.disposed, 2);
    serial.SetDisposable(c.Handle());
    EXPECT_EQ(c.disposed, 3);
    EXPECT_TRUE(serial.IsDisposed());
}

}  // namespace
