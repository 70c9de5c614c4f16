#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Checks a content folder as a designer needs it checked: everything the game loads loads, as the
// game loads it (the content bundle), so a folder that passes starts; every platform of the
// folder loads; names resolve; outlines mesh; pieces stand inside the play area and above the
// floor; bonus platforms hold collectibles only; pools are non-empty with sane bounds. Each
// problem is one line "<file>: <member>: <what>".
class Validator {
public:
    static std::vector<std::string> Validate(const std::filesystem::path& contentRoot);

private:
    // Every problem found, a refusal possibly repeated inside a later one.
    static std::vector<std::string> Check(const std::filesystem::path& contentRoot);
};
