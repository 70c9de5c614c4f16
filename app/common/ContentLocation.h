#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Varnel {

// Where the authored content is, first found wins:
//   1. the --content option;
//   2. $VARNEL_CONTENT;
//   3. `content` beside the executable (a build tree links it there);
//   4. `share/varnel` of the executable's prefix (`<prefix>/bin/varnel`), so that a relocated
//      install still finds its own content.
// The failure names every place tried and why each was passed over.
struct ContentSearch {
    std::optional<std::string> option;                        ///< --content, when given
    std::function<std::optional<std::string>()> environment;  ///< $VARNEL_CONTENT; none: unset
    std::filesystem::path executable;                         ///< this program's file; empty: unknown
};

Engine::Result<std::filesystem::path> FindContentDirectory(const ContentSearch& search);

// The search as this process sees it: its own $VARNEL_CONTENT and /proc/self/exe.
ContentSearch ProcessContentSearch(std::optional<std::string> option);

}  // namespace Varnel
