#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace Di {

// A string literal usable as a template argument, so that an injection parameter can carry
// its identifier in its type: Di::Id<"EndOfGameTiming", int>. A class that owns the identifier
// keeps it as `static constexpr Di::FixedString Name{"..."}`, usable both as a template argument
// and as the text handed to WithId.
template <std::size_t N>
struct FixedString {
    char chars[N]{};

    constexpr FixedString(const char (&text)[N]) { std::copy_n(text, N, chars); }

    constexpr std::string_view View() const { return {chars, N - 1}; }
    constexpr operator std::string_view() const { return View(); }
};

}  // namespace Di
