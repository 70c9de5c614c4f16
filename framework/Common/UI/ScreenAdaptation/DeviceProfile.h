#pragma once

#include "engine/core/Result.h"
#include "engine/render/Rect.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Common::UI {

// The parts of the screen edges that a device hides behind notches, rounded corners and system
// bars, in pixels of its screen.
struct SafeInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// A device the desktop build can pretend to be: its screen size and the safe area its notch and
// corners leave, so that the adaptation to odd screens can be seen and tested on a desktop.
struct DeviceProfile {
    std::string name;             // the file's name without ".json"
    std::string description;      // one line for people
    glm::ivec2 screen{540, 960};  // pixels
    SafeInsets insets;

    // The safe area on a screen of `size` pixels: the insets scale with the screen when a window
    // could not be given the profile's full size. Never empty: insets that would eat the whole
    // screen leave its middle pixel.
    Engine::Rect SafeAreaFor(glm::vec2 size) const;
};

// Reads and checks the authored device profiles (content/devices/<name>.json).
class DeviceProfileLoader {
public:
    static constexpr const char* DevicesPath = "devices";

    // Lower-case letters, digits, '-' and '.', 1 to 64 of them, not starting with '.': a name never
    // reaches outside the devices folder.
    static bool IsValidName(std::string_view name);
    // The profile named `name` under `contentRoot`/devices, or why it cannot be used.
    static Engine::Result<DeviceProfile> Load(const std::filesystem::path& contentRoot,
                                              std::string_view name);
    static Engine::Result<DeviceProfile> FromText(std::string_view text, std::string_view source,
                                                  std::string name);
    // The names of the profiles under `contentRoot`/devices, sorted.
    static std::vector<std::string> Names(const std::filesystem::path& contentRoot);
};

}  // namespace Common::UI
