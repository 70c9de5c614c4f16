#include "engine/platform/HeadlessShareSheet.h"
#include "engine/platform/HeadlessUrlOpener.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using Engine::LogLevel;

namespace {

TEST(HeadlessUrlOpener, LogsTheAddressInsteadOfOpeningIt) {
    Testing::LogCapture log;
    Engine::HeadlessUrlOpener opener;

    EXPECT_TRUE(opener.OpenUrl("https://example.org/page"));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Open address: https://example.org/page"));

    EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(log.ContainsSubstring("Open address: file"));
}

TEST(HeadlessShareSheet, WritesTheTextToTheLog) {
    Testing::LogCapture log;
    Engine::HeadlessShareSheet sheet;
    EXPECT_TRUE(sheet.ShareText("Play Varnel! https://app.adjust.com/abc"));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Share: Play Varnel! https://app.adjust.com/abc"));
}

}  // namespace
