#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Checks a content folder as a designer needs it checked: every template, platform and the
// catalogue load; names resolve; outlines mesh; pieces stand inside the play area and above the
// floor; bonus platforms hold collectibles only; pools are non-empty with sane bounds. Each
// problem is one line "<file>: <member>: <what>".
class Validator {
public:
    static std::vector<std::string> Validate(const std::filesystem::path& contentRoot);
};
