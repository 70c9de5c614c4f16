/*
 * Puts a container into states it must refuse and checks the exact texts it returns and logs. The
 * parameterised suite makes one broken set of bindings per case, calls Start and compares the
 * returned error and the log with the same expected string. The separate tests cover what one
 * message cannot show: several errors from one Start, disposal after a failed Start, lookups on a
 * running container, and calls that come after Start. They declare the LogCapture before the
 * container, so it is still alive while the container is destroyed.
 */
#include "di/Container.h"

#include "TestTypes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace DiTest {

// Outside the anonymous namespace so that the messages name them plainly.
class Ping;
// Pong and Ping ask for each other in Init, which gives the Cycle case its loop. The forward
// declaration of Ping is enough here, since a shared_ptr parameter may name an incomplete type.
class Pong {
public:
    void Init(std::shared_ptr<Ping>) {}
};
class Ping {
public:
    void Init(std::shared_ptr<Pong>) {}
};

// Asks for an int by id, so the error has to carry the id as well as the type.
class UsesTiming {
public:
    void Init(Di::Id<"EndOfGameTiming", int>) {}
};

struct Settings {};

// The installer has a dependency of its own, Settings, which no test binds. Its InstallBindings is
// valid, so the failure can come only from resolving the installer.
class NeedsSettingsInstaller : public Di::Installer {
public:
    void Init(std::shared_ptr<Settings>) {}
    void InstallBindings(Di::Container& container) override { container.Bind<int>().FromInstance(1); }
};

class ThrowingInstaller : public Di::Installer {
public:
    void InstallBindings(Di::Container&) override { throw std::runtime_error("no content"); }
};

// Takes Alpha so that a finished Alpha exists by the time Init throws; the disposal test relies on
// that.
class Exploding {
public:
    void Init(std::shared_ptr<Alpha>) { throw std::runtime_error("boom"); }
};

// Has no Init, and the cases bind it through FromMethod, so its failures arise inside a factory.
struct Holder {
    std::shared_ptr<Alpha> alpha;
};

namespace {

// The name becomes the suffix of the generated test, so it must be unique and made of letters,
// digits or underscores. The error is compared whole, not as a substring.
struct StartCase {
    const char* name;
    std::function<void(Di::Container&)> bind;
    std::string error;
};

class StartFailureTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartFailureTest, StartFailsNamingTheBindingAndLogsIt) {
    Testing::LogCapture log;
    Di::Container container;
    // Tracked types take a Journal through InjectBase. Without this binding, cases that use Alpha
    // or Beta would also report a missing Journal.
    container.Bind<Journal>();
    GetParam().bind(container);

    Di::StartResult result = container.Start();
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Container, StartFailureTest,
    ::testing::Values(
        StartCase{"Unbound", [](Di::Container& c) { c.Bind<Beta>(); },
                  "No binding for DiTest::Alpha (needed by DiTest::Beta)"},
        StartCase{"UnboundId",
                  [](Di::Container& c) {
                      c.Bind<int>().FromInstance(3);  // the right type without the id does not do
                      c.Bind<UsesTiming>();
                  },
                  "No binding for int with id \"EndOfGameTiming\" (needed by DiTest::UsesTiming)"},
        StartCase{"Duplicate",
                  [](Di::Container& c) {
                      // Type and id together form the key, so the second binding clashes although
                      // its value differs.
                      c.Bind<int>().WithId("x").FromInstance(1);
                      c.Bind<int>().WithId("x").FromInstance(2);
                  },
                  "int with id \"x\" is bound twice"},
        StartCase{"DuplicateInterface",
                  [](Di::Container& c) {
                      // This puts Channel under both interfaces. The next line clashes on IReader
                      // alone, so the message names the interface and not Channel.
                      c.BindInterfacesTo<Channel, IReader, IWriter>();
                      c.Bind<IReader>().To<Channel>();
                  },
                  "DiTest::IReader is bound twice"},
        StartCase{"NoSource", [](Di::Container& c) { c.Bind<IReader>(); },
                  "DiTest::IReader has no source: give it To<...>(), FromInstance(...) or FromMethod(...)"},
        StartCase{"NullInstance",
                  [](Di::Container& c) { c.Bind<Alpha>().FromInstance(std::shared_ptr<Alpha>()); },
                  "DiTest::Alpha is bound to a null instance"},
        StartCase{"TwoSources",
                  [](Di::Container& c) {
                      // Both sources would yield a Channel, yet naming two is refused.
                      c.Bind<IReader>().To<Channel>().FromInstance(std::make_shared<Channel>());
                  },
                  "DiTest::IReader is given more than one source"},
        StartCase{"EagerTransient", [](Di::Container& c) { c.Bind<Alpha>().AsTransient().NonLazy(); },
                  "DiTest::Alpha is both NonLazy and AsTransient; an eager object is a single one"},
        StartCase{"Cycle",
                  [](Di::Container& c) {
                      // The chain starts at Ping, the first one bound, and closes when Ping comes
                      // up again.
                      c.Bind<Ping>();
                      c.Bind<Pong>();
                  },
                  "Circular dependency: DiTest::Ping -> DiTest::Pong -> DiTest::Ping"},
        StartCase{"InstallerDependency", [](Di::Container& c) { c.Install<NeedsSettingsInstaller>(); },
                  "No binding for DiTest::Settings (resolving DiTest::NeedsSettingsInstaller)"},
        StartCase{"InstallerThrows", [](Di::Container& c) { c.Install<ThrowingInstaller>(); },
                  "Installing DiTest::ThrowingInstaller failed: no content"},
        StartCase{"InitThrows",
                  [](Di::Container& c) {
                      c.Bind<Alpha>();
                      c.Bind<Exploding>().NonLazy();
                  },
                  "Injecting DiTest::Exploding failed: boom"},
        StartCase{"UnboundInsideFactory",
                  [](Di::Container& c) {
                      // A factory's needs show in no signature, so the missing Alpha is found when
                      // the factory runs. NonLazy makes Start run it; a lazy factory that throws
                      // lets Start succeed, as the run-time test below shows.
                      c.Bind<Holder>()
                          .FromMethod([](Di::Container& inner) {
                              auto alpha = inner.Resolve<Alpha>();  // throws here, never yields null
                              EXPECT_TRUE(alpha);
                              return std::make_shared<Holder>(Holder{alpha});
                          })
                          .NonLazy();
                  },
                  "No binding for DiTest::Alpha (resolving DiTest::Holder)"},
        StartCase{"FactoryCycle",
                  [](Di::Container& c) {
                      // Creating IReader runs this factory, which needs Holder, whose factory asks
                      // for IReader while it is still being made. The message says Channel because
                      // that is the type this factory returns.
                      c.Bind<IReader>()
                          .FromMethod([](Di::Container& inner) {
                              inner.Resolve<Holder>();
                              return std::make_shared<Channel>();
                          })
                          .NonLazy();
                      c.Bind<Holder>().FromMethod([](Di::Container& inner) {
                          inner.Resolve<IReader>();
                          return std::make_shared<Holder>();
                      });
                  },
                  "Circular dependency: DiTest::Channel -> DiTest::Holder -> DiTest::Channel"},
        StartCase{
            "FactoryReturnsNull",
            [](Di::Container& c) {
                c.Bind<Alpha>().FromMethod([](Di::Container&) { return std::shared_ptr<Alpha>(); }).NonLazy();
            },
            "The factory of DiTest::Alpha returned null"}),
    [](const ::testing::TestParamInfo<StartCase>& entry) { return std::string(entry.param.name); });

TEST(FailureTest, EveryProblemIsReportedAtOnce) {
    Testing::LogCapture log;
    Di::Container container;
    // Beta accounts for two errors, its base's Journal and its own Alpha. Alpha is not bound
    // itself, so its need for a Journal adds no further one.
    container.Bind<Beta>();
    container.Bind<IReader>();
    Di::StartResult result = container.Start();
    EXPECT_FALSE(result);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3);  // Journal for Beta, Alpha for Beta, IReader
}

TEST(FailureTest, ObjectsMadeBeforeAFailureAreStillDisposed) {
    Testing::LogCapture log;
    // Created outside the inner scope, so its entries can still be read once the container is
    // gone.
    auto journal = std::make_shared<Journal>();
    {
        Di::Container container;
        container.Bind<Journal>().FromInstance(journal);
        container.Bind<Alpha>().NonLazy();
        container.Bind<Exploding>().NonLazy();
        EXPECT_FALSE(container.Start());
    }
    // Never initialised (Start stopped first), but disposed with its container.
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"Alpha.Init", "Alpha.Dispose"}));
}

TEST(FailureTest, AtRunTimeResolveLogsAndReturnsNullWhileTryResolveStaysQuiet) {
    Testing::LogCapture log;
    Di::Container container;
    container.Bind<Journal>();
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void. The binding is lazy, so Start below succeeds.
    container.Bind<Holder>().FromMethod(
        [](Di::Container&) -> std::shared_ptr<Holder> { throw std::runtime_error("no level"); });
    ASSERT_TRUE(container.Start());

    EXPECT_EQ(container.TryResolve<Alpha>(), nullptr);
    EXPECT_EQ(container.TryResolve<int>("Lives"), nullptr);
    // Checked before the Resolve calls, so an empty log here is down to TryResolve.
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(container.Resolve<Alpha>(), nullptr);
    EXPECT_EQ(container.Resolve<int>("Lives"), nullptr);
    EXPECT_EQ(container.Resolve<Holder>(), nullptr);
    // The object that failed is left out of the list instead of appearing as null. This call
    // accounts for the fourth log line, whose text is not compared.
    EXPECT_EQ(container.ResolveAll<Holder>().size(), 0u);
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0].text, "No binding for DiTest::Alpha");
    EXPECT_EQ(log.Lines()[1].text, "No binding for int with id \"Lives\"");
    EXPECT_EQ(log.Lines()[2].text, "Creating DiTest::Holder failed: no level");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 4);
}

TEST(FailureTest, BindingAfterStartIsIgnoredAndStartingTwiceRepeatsTheResult) {
    Testing::LogCapture log;
    Di::Container container;
    container.Bind<Journal>();
    ASSERT_TRUE(container.Start());

    // Neither late call throws or returns an error; the log is where the mistake shows.
    container.Bind<Alpha>();
    container.Install<ThrowingInstaller>();
    EXPECT_FALSE(container.HasBinding<Alpha>());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "DiTest::Alpha is bound after its container started; the binding is ignored"));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error,
                     "DiTest::ThrowingInstaller is installed after its container started; it is ignored"));

    // The errors logged above do not change the outcome: the second Start gives success again and
    // adds a warning.
    EXPECT_TRUE(container.Start());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "The container has already started"));
}

}  // namespace
}  // namespace DiTest
