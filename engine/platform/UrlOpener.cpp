/*
 * Decides which addresses may be opened: a known scheme, ignoring case, followed by at least one
 * more character, and no blanks or control characters. Admits adds a log line on refusal.
 */
#include "engine/platform/IUrlOpener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Engine {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool IUrlOpener::IsOpenable(std::string_view url) {
    constexpr std::array<std::string_view, 3> schemes{"https://", "http://", "mailto:"};
    bool knownScheme = std::any_of(schemes.begin(), schemes.end(), [url](std::string_view scheme) {
        return url.size() > scheme.size() && StartsWithIgnoringCase(url, scheme);
    });
    if (!knownScheme)
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool IUrlOpener::Admits(std::string_view url) {
    if (IsOpenable(url))
        return true;
    Log::WarningFormat("Refused to open the address \"{0}\": only http, https and mailto addresses open",
                       url);
    return false;
}

}  // namespace Engine
