#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace Testing {

// A readable name for one case of a parameterised test, from free text: its index (so that
// names stay unique), then the letters and digits of the text with every other run turned
// into one '_', cut after the word that reaches a readable length. For the fourth argument
// of INSTANTIATE_TEST_SUITE_P:
//   [](const auto& info) { return Testing::CaseName(info.index, info.param.error); }
inline std::string CaseName(std::size_t index, std::string_view text) {
    constexpr std::size_t MaxText = 40;
    std::string name = std::to_string(index);
    bool gap = true;
    std::size_t kept = 0;
    for (char c : text) {
        const bool letter = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (kept >= MaxText && (gap || !letter))
            break;  // at the end of a word
        if (letter) {
            if (gap)
                name += '_';
            name += c;
            gap = false;
            ++kept;
        } else {
            gap = true;
        }
    }
    return name;
}

}  // namespace Testing
