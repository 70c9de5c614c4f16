/*
 * Checks what the container passes to injection methods and when it calls them. Most tests bind a
 * few doubles, start the container and then look at the fields or journal entries left by Init and
 * InjectBase. Later tests pass in objects the container did not create, and installers that need
 * dependencies of their own before they can bind anything. The static assertions at the end pin
 * down the compile-time detection of injection methods.
 */
#include "di/Container.h"

#include "TestTypes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace DiTest {
namespace {

// Bound only under the id "Named", so a single type can show a found dependency as well as two
// absent ones.
struct Hints {
    int cost = 0;
};

// Every kind of parameter, through a const noexcept method taking references, in a class
// whose injection method is private.
class Consumer {
public:
    std::shared_ptr<Alpha> alpha;
    int timing = 0;
    std::shared_ptr<Hints> hints;
    std::shared_ptr<Hints> namedHints;
    std::shared_ptr<Hints> missing;

private:
    // Init is private, so without this friendship the container could not call it.
    friend class Di::Access;
    // An Id parameter must have a binding, so it is dereferenced directly. The optional kinds may
    // be empty and hand over a pointer that can be null. The three Hints parameters differ only in
    // id: none, "Named" and "Absent".
    void Init(const std::shared_ptr<Alpha>& a, Di::Id<"EndOfGameTiming", int> t, Di::Optional<Hints> h,
              Di::OptionalId<"Named", Hints> named, Di::OptionalId<"Absent", Hints> absent) noexcept {
        alpha = a;
        timing = *t;
        hints = h.Get();
        namedHints = named.Get();
        missing = absent.Get();
    }
};

TEST(InjectionTest, EveryParameterKindIsResolvedByTypeAndId) {
    Di::Container container;
    container.Bind<Journal>();
    container.Bind<Alpha>();
    container.Bind<int>().WithId("EndOfGameTiming").FromInstance(3);
    container.Bind<Hints>().WithId("Named").FromInstance(Hints{5});
    container.Bind<Consumer>();
    ASSERT_TRUE(container.Start());

    auto consumer = container.Resolve<Consumer>();
    ASSERT_TRUE(consumer);
    EXPECT_EQ(consumer->alpha, container.Resolve<Alpha>());
    EXPECT_EQ(consumer->timing, 3);
    EXPECT_EQ(consumer->hints, nullptr);  // only bound under an id
    ASSERT_TRUE(consumer->namedHints);
    EXPECT_EQ(consumer->namedHints->cost, 5);
    EXPECT_EQ(consumer->missing, nullptr);
}

// Beta is bound first and is eager, while Alpha is bound later and is lazy. Alpha's note still
// comes first, because Beta's Init cannot be called until its argument is complete.
TEST(InjectionTest, BaseIsInjectedBeforeTheClassAndDependenciesBeforeTheirUser) {
    Di::Container container;
    auto journal = std::make_shared<Journal>();
    container.Bind<Journal>().FromInstance(journal);
    container.Bind<Beta>().NonLazy();
    container.Bind<Alpha>();
    ASSERT_TRUE(container.Start());

    auto beta = container.Resolve<Beta>();
    EXPECT_TRUE(beta->injected);
    EXPECT_TRUE(beta->alphaWasInjected);
    // Notes reach the journal only once InjectBase has run, so Init's note proves the order.
    EXPECT_EQ(journal->entries[0], "Alpha.Init");
    EXPECT_EQ(journal->entries[1], "Beta.Init");
}

// The test that uses it binds Beta and Channel lazily, so it is this class's eager creation that
// causes them to be made.
class TwoLazy {
public:
    void Init(std::shared_ptr<Beta>, std::shared_ptr<Channel>) {}
};

TEST(InjectionTest, ParametersAreCreatedLeftToRight) {
    Di::Container container;
    auto journal = std::make_shared<Journal>();
    container.Bind<Journal>().FromInstance(journal);
    container.Bind<Channel>();
    container.Bind<Alpha>();
    container.Bind<Beta>();
    container.Bind<TwoLazy>().NonLazy();
    ASSERT_TRUE(container.Start());

    // Beta (with its Alpha) comes before Channel; Channel has no Init and notes nothing.
    ASSERT_GE(journal->entries.size(), 2u);
    EXPECT_EQ(journal->entries[0], "Alpha.Init");
    EXPECT_EQ(journal->entries[1], "Beta.Init");
}

// FromInstance on its own leaves the object untouched; adding Inject has Start fill it. The two
// Betas have different ids, so both can be bound side by side.
TEST(InjectionTest, InstancesAreInjectedOnlyWhenAskedAndNeverTwice) {
    Di::Container container;
    container.Bind<Journal>();
    container.Bind<Alpha>();
    auto plain = std::make_shared<Beta>();
    auto injectedAtStart = std::make_shared<Beta>();
    container.Bind<Beta>().FromInstance(plain);
    container.Bind<Beta>().WithId("Injected").FromInstance(injectedAtStart).Inject();
    ASSERT_TRUE(container.Start());

    EXPECT_FALSE(plain->injected);
    EXPECT_TRUE(injectedAtStart->injected);

    // A scene component the container does not hold.
    Beta component;
    EXPECT_TRUE(container.Inject(component));
    EXPECT_EQ(component.alpha, container.Resolve<Alpha>());

    // Already injected by the binding: a second injection would replace its dependencies.
    injectedAtStart->alpha = nullptr;
    // Returns true although there is nothing to do. The null set just before acts as a marker: had
    // Init run again, alpha would point to the container's Alpha.
    EXPECT_TRUE(container.Inject(*injectedAtStart));
    EXPECT_EQ(injectedAtStart->alpha, nullptr);
}

// Journal can be resolved but Alpha cannot, so the call fails on Init's parameter. The caller
// learns of it from the return value and the log, with no exception to catch.
TEST(InjectionTest, InjectOfAnObjectWithAMissingDependencyFailsWithoutThrowing) {
    Testing::LogCapture log;
    Di::Container container;
    container.Bind<Journal>();
    ASSERT_TRUE(container.Start());

    Beta component;
    EXPECT_FALSE(container.Inject(component));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "No binding for DiTest::Alpha (resolving DiTest::Beta)"));
}

struct Settings {
    int lives = 0;
};

// Combines a value given to the constructor with one that is injected. Init has to run before
// InstallBindings, which dereferences _settings without a check.
class ScoreInstaller : public Di::Installer {
public:
    explicit ScoreInstaller(int bonus) : _bonus(bonus) {}
    void InstallBindings(Di::Container& container) override {
        container.Bind<int>().WithId("Bonus").FromInstance(_bonus + _settings->lives);
    }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Settings> settings) { _settings = std::move(settings); }

    int _bonus;
    std::shared_ptr<Settings> _settings;
};

class FlowInstaller : public Di::Installer {
public:
    // Installers can be nested: the argument 10 goes to ScoreInstaller's constructor, and its
    // bindings end up in the same container as "Flow".
    void InstallBindings(Di::Container& container) override {
        container.Bind<int>().WithId("Flow").FromInstance(1);
        container.Install<ScoreInstaller>(10);
    }
};

// The scene has no Settings of its own, so ScoreInstaller gets them from the application, its
// parent, before the scene has started. Bonus is then 10 + 3 = 13.
TEST(InjectionTest, InstallersAreInjectedFromWhatIsAlreadyBound) {
    Di::Container application;
    application.Bind<Settings>().FromInstance(Settings{3});
    ASSERT_TRUE(application.Start());

    Di::Container scene(application);
    FlowInstaller flow;
    scene.Install(flow);
    ASSERT_TRUE(scene.Start());
    EXPECT_EQ(*scene.Resolve<int>("Flow"), 1);
    EXPECT_EQ(*scene.Resolve<int>("Bonus"), 13);
}

// A private Init the container cannot reach must not be skipped silently: it is a compile
// error (see CheckReachable); these are the facts that check relies on.
class Unreachable {
    // Private and without a friend declaration for Di::Access, so it is declared but cannot be
    // called.
    void Init(std::shared_ptr<int>) {}
};
// Declared and reachable are separate facts. Both are needed to tell a class with no Init, which
// is allowed, from one whose Init is out of reach.
static_assert(Di::Detail::DeclaresInit<Unreachable> && !Di::Access::CanReachInit<Unreachable>);
static_assert(Di::Detail::DeclaresInit<Beta> && Di::Access::CanReachInit<Beta>);
// Alpha inherits InjectBase from Tracked, so the check must see inherited members. Channel shows
// that a class may have InjectBase without an Init.
static_assert(Di::Detail::DeclaresInjectBase<Alpha> && !Di::Detail::DeclaresInit<Channel>);

}  // namespace
}  // namespace DiTest
