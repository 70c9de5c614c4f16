/*
 * Checks that an event passes its argument to the handlers registered at the time of the raise,
 * and that handlers can be added and removed while another thread raises.
 */
#include "framework/Ads/Network/AdEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using Ads::Network::AdEvent;

TEST(AdEventTest, EachHandlerHearsEachRaiseUntilRemoved) {
    AdEvent<std::string> event;
    std::vector<std::string> first;
    std::vector<std::string> second;
    AdEvent<std::string>::HandlerId firstId =
        event.Add([&](const std::string& code) { first.push_back(code); });
    event.Add([&](const std::string& code) { second.push_back(code); });
    event.Raise("a");
    event.Remove(firstId);
    event.Raise("b");
    EXPECT_EQ(first, (std::vector<std::string>{"a"}));
    EXPECT_EQ(second, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(AdEventTest, RaisedFromAnotherThreadWhileHandlersComeAndGo) {
    AdEvent<> event;
    std::atomic<int> calls{0};
    std::thread raiser([&] {
        for (int i = 0; i < 1000; ++i)
            event.Raise();
    });
    // How many raises meet a registered handler depends on thread timing, so calls is not checked.
    // The test asks that the raises finish and no handler stays behind.
    for (int i = 0; i < 200; ++i)
        event.Remove(event.Add([&] { ++calls; }));
    raiser.join();
    EXPECT_EQ(event.HandlerCount(), 0u);
}

}  // namespace
