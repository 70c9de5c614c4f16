/*
 * Checks the stream layer over the process-wide remote config service, with a fake bridge in place
 * of the platform. A call such as FetchNow passes through the service to the fake, which notes the
 * expiration and holds the fetch until the test completes it with success or failure. The streams
 * and the next expiration then depend on that result.
 */
#include "framework/Firebase/RemoteConfig/FirebaseRemoteConfig.h"
#include "framework/Firebase/RemoteConfig/Rx/ObservableRemoteConfig.h"
#include "support/FakeRemoteConfigBridge.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using Firebase::RemoteConfig::FirebaseRemoteConfig;
using Firebase::RemoteConfig::Rx::ObservableRemoteConfig;
using Testing::FakeRemoteConfigBridge;

class ObservableRemoteConfigTest : public Testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        auto bridge = std::make_unique<FakeRemoteConfigBridge>(calls, values);
        // The service takes ownership of the bridge on the next line, so this plain pointer is
        // kept for completing fetches. It is valid only until the instance is reset again.
        fake = bridge.get();
        FirebaseRemoteConfig::ResetInstance(std::move(bridge));
    }
    void TearDown() override {
        // Drops the fake while the fixture's calls and values, which it was built on, still exist.
        FirebaseRemoteConfig::ResetInstance();
        FrameTest::TearDown();
    }

    FakeRemoteConfigBridge::Calls calls;
    std::map<std::string, std::string> values;
    FakeRemoteConfigBridge* fake = nullptr;
};

TEST_F(ObservableRemoteConfigTest, ConfigureConfiguresOnceStartsAFetchAndYieldsTheServiceAtOnce) {
    auto first = Testing::Record(ObservableRemoteConfig::Configure(true));
    auto second = Testing::Record(ObservableRemoteConfig::Configure(true));

    ASSERT_EQ(first.Values().size(), 1u);
    EXPECT_EQ(first.Values()[0], FirebaseRemoteConfig::Instance());
    EXPECT_TRUE(first.recorder->Completed());
    EXPECT_EQ(second.Values().size(), 1u);
    // The second Configure yields the service and starts a fetch too, but the platform is
    // configured once. No fetch is completed in this test, so the value does not wait for one.
    EXPECT_EQ(calls.configure, 1);
    EXPECT_EQ(calls.fetchExpirations, (std::vector<std::int64_t>{43200, 43200}));
}

TEST_F(ObservableRemoteConfigTest, OnlySuccessfulFetchesReachTheFetchedStream) {
    auto fetched = Testing::Record(ObservableRemoteConfig::GetFetchedStream());
    auto alsoFetched = Testing::Record(ObservableRemoteConfig::GetFetchedStream());

    ObservableRemoteConfig::FetchNow();
    fake->CompleteFetches(false);
    ObservableRemoteConfig::FetchNow();
    fake->CompleteFetches(true);

    // The failed fetch adds nothing, so one value remains from two fetches, and both subscribers
    // get it.
    ASSERT_EQ(fetched.Values().size(), 1u);
    EXPECT_EQ(fetched.Values()[0], FirebaseRemoteConfig::Instance());
    EXPECT_EQ(alsoFetched.Values().size(), 1u);
}

TEST_F(ObservableRemoteConfigTest, AForcedRefreshIgnoresTheCacheUntilAFetchSucceeds) {
    ObservableRemoteConfig::EnableForceRefresh();
    ObservableRemoteConfig::FetchNow();
    fake->CompleteFetches(false);
    ObservableRemoteConfig::FetchNow();
    fake->CompleteFetches(true);
    ObservableRemoteConfig::FetchNow();
    fake->CompleteFetches(true);

    // The failed first fetch leaves the forced refresh on, so the second also asks with 0. Its
    // success turns the refresh off, and the third returns to 43200.
    EXPECT_EQ(calls.fetchExpirations, (std::vector<std::int64_t>{0, 0, 43200}));
}

}  // namespace
