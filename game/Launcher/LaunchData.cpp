#include "game/Launcher/LaunchData.h"

#include <fmt/format.h>

namespace {

// fmt formats numbers without the locale, so the text is the same everywhere.
std::string VectorText(const glm::vec2& v) {
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}

}  // namespace

std::string LaunchData::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "StartPosition", VectorText(_startPosition),
                       "CurrentPosition", VectorText(_currentPosition), "IsEnd", _isEnd, "IsStart", _isStart);
}
