/*
 * Checks the desktop versions of three platform services in an environment where the tests set up
 * no window or video. The address rules are a static function, so a table of cases can test them
 * without opening anything. The service objects are then called directly, and a refusal has to
 * show both in the return value and as one logged warning.
 */
#include "engine/platform/desktop/DesktopHaptics.h"
#include "engine/platform/desktop/DesktopShareSheet.h"
#include "engine/platform/desktop/DesktopUrlOpener.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <string>

using Engine::LogLevel;

namespace {

struct UrlCase {
    const char* url;
    bool openable;
};

class UrlRules : public ::testing::TestWithParam<UrlCase> {};

// The address is added to the message because the generated test name may not show it exactly.
TEST_P(UrlRules, OnlyWebAndMailAddressesOpen) {
    EXPECT_EQ(Engine::DesktopUrlOpener::IsOpenable(GetParam().url), GetParam().openable) << GetParam().url;
}

// The accepted cases include an upper-case scheme, so its letter case must not matter. The refused
// ones cover other schemes, a bare path, a scheme with nothing after it, and spaces or control
// characters, with 0x7f as the one control character above the printable range.
INSTANTIATE_TEST_SUITE_P(
    DesktopUrlOpener, UrlRules,
    ::testing::Values(UrlCase{"https://play.google.com/store/apps/details?id=com.varnel", true},
                      UrlCase{"HTTP://example.org/", true},
                      UrlCase{"mailto:support@varnel.example?body=user_id:0c4d", true},
                      UrlCase{"https://", false},  // nothing after the scheme
                      UrlCase{"", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"javascript:alert(1)", false}, UrlCase{"ftp://example.org/", false},
                      UrlCase{"/usr/bin/xterm", false},
                      UrlCase{"https://example.org/a b", false},       // a space would split the argument
                      UrlCase{"https://example.org/\n--help", false},  // control characters
                      UrlCase{"mailto:a@b.example\x7f", false}),
    [](const auto& entry) {
        // Test names allow just letters, digits and underscores, which addresses break, so the
        // text goes through CaseName along with the index.
        return Testing::CaseName(entry.index,
                                 std::string(entry.param.openable ? "opens " : "refuses ") + entry.param.url);
    });

TEST(DesktopUrlOpener, RefusesBadAddressesEvenWithAWindow) {
    Testing::LogCapture log;
    Engine::DesktopUrlOpener opener;
    // Refused by the same address rule, before there is anything to open.
    EXPECT_FALSE(opener.OpenUrl("javascript:alert(1)"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(DesktopShareSheet, WithoutAVideoSubsystemReportsThatTheClipboardIsOutOfReach) {
    Testing::LogCapture log;
    Engine::DesktopShareSheet sheet;
    EXPECT_FALSE(sheet.ShareText("text"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(DesktopHaptics, IsNeverAvailableAndPlayingIsHarmless) {
    Engine::DesktopHaptics haptics;
    EXPECT_FALSE(haptics.IsAvailable());
    // Calling Play without asking IsAvailable first is allowed; here it has to return without
    // effect.
    haptics.Play(Engine::HapticFeedback::HeavyImpact);
    // STREQ compares the characters; a plain equality check would compare pointers.
    EXPECT_STREQ(Engine::ToString(Engine::HapticFeedback::Selection), "Selection");
}

}  // namespace
