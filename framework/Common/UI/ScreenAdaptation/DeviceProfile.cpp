/*
 * Turns authored JSON into a checked DeviceProfile and fits its insets to the size of a real
 * window. Load checks the name, reads the file and passes its text to FromText, which reads every
 * field through one JsonReader and asks it for errors before a profile is returned. Names lists
 * the files that Load would accept by name, and Load uses that list to explain a failed read.
 * SafeAreaFor works later, on the finished profile.
 */
#include "framework/Common/UI/ScreenAdaptation/DeviceProfile.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TextFile.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace Common::UI {
namespace {

using Engine::JsonReader;
using Json = JsonReader::Json;

constexpr int MaxScreenSide = 8192;  // pixels, as the --screen option allows

Engine::Result<DeviceProfile> Refuse(const std::string& error) {
    return Engine::Result<DeviceProfile>::Failure(error);
}

}  // namespace

Engine::Rect DeviceProfile::SafeAreaFor(glm::vec2 size) const {
    // Each axis scales on its own: a top inset of 44 on a profile 1000 pixels high becomes 22 in a
    // window 500 high. A profile without a size on an axis keeps its insets unscaled there.
    const float sx = screen.x > 0 ? size.x / static_cast<float>(screen.x) : 1.0f;
    const float sy = screen.y > 0 ? size.y / static_cast<float>(screen.y) : 1.0f;
    float left = std::round(insets.left * sx);
    float bottom = std::round(insets.bottom * sy);
    float width = size.x - left - std::round(insets.right * sx);
    float height = size.y - bottom - std::round(insets.top * sy);
    // Insets that meet or cross would give an empty or negative rectangle. One pixel at the middle
    // stands in for it, for example left 270 and width 1 when the window is 540 wide.
    if (width < 1.0f) {
        left = std::floor(size.x * 0.5f);
        width = 1.0f;
    }
    if (height < 1.0f) {
        bottom = std::floor(size.y * 0.5f);
        height = 1.0f;
    }
    return {left, bottom, width, height};
}

bool DeviceProfileLoader::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.')
        return false;
    // Neither slash nor backslash passes, and with the leading dot refused above, ".." cannot be
    // formed either.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    });
}

Engine::Result<DeviceProfile> DeviceProfileLoader::FromText(std::string_view text, std::string_view source,
                                                            std::string name) {
    auto document = Engine::ParseJsonDocument(text, source);
    if (!document)
        return Refuse(document.Error());
    const Json& root = document.Value();
    JsonReader reader{std::string(source)};
    DeviceProfile profile;
    profile.name = std::move(name);
    // Read as floats so that a fraction is still visible to the check below; a cast to int would
    // quietly turn 540.5 into 540.
    glm::vec2 screen{0.0f};
    reader.ExpectObject(root, "", {"description", "screen", "safeInsets"});
    reader.Read(root, "", "description", profile.description);
    reader.Require(root, "", "screen", screen);
    if (reader.Ok() &&
        (screen.x < 1.0f || screen.y < 1.0f || screen.x > MaxScreenSide || screen.y > MaxScreenSide ||
         screen.x != std::floor(screen.x) || screen.y != std::floor(screen.y)))
        reader.Fail("screen", "expected whole pixels, 1 to 8192 each");
    // The block is optional: without it the insets stay 0 and the whole screen is safe. It waits
    // for a good screen size because its last check compares against it.
    if (const Json* insets = JsonReader::Find(root, "safeInsets"); insets != nullptr && reader.Ok()) {
        reader.ExpectObject(*insets, "safeInsets", {"left", "right", "top", "bottom"});
        reader.Read(*insets, "safeInsets", "left", profile.insets.left);
        reader.Read(*insets, "safeInsets", "right", profile.insets.right);
        reader.Read(*insets, "safeInsets", "top", profile.insets.top);
        reader.Read(*insets, "safeInsets", "bottom", profile.insets.bottom);
        const SafeInsets& i = profile.insets;
        // At least part of the screen must remain: on a width of 540, left 270 with right 270 is
        // refused, while 270 with 269 passes.
        if (reader.Ok() && (i.left < 0.0f || i.right < 0.0f || i.top < 0.0f || i.bottom < 0.0f))
            reader.Fail("safeInsets", "expected 0 or more pixels on each edge");
        else if (reader.Ok() && (i.left + i.right >= screen.x || i.top + i.bottom >= screen.y))
            reader.Fail("safeInsets", "leaves no safe area on the screen");
    }
    if (!reader.Ok())
        return Refuse(reader.Error());
    profile.screen = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    return Engine::Result<DeviceProfile>::Success(std::move(profile));
}

Engine::Result<DeviceProfile> DeviceProfileLoader::Load(const std::filesystem::path& contentRoot,
                                                        std::string_view name) {
    // Checked before the name becomes part of a path.
    if (!IsValidName(name))
        return Refuse(std::string("device profile \"") + std::string(name) +
                      "\": a name is lower-case letters, digits, '-' and '.'");
    const std::filesystem::path file = contentRoot / DevicesPath / (std::string(name) + ".json");
    auto text = Engine::ReadTextFile(file);
    // The message lists the usable names, or "none" when the folder is missing or holds no
    // profile.
    if (!text) {
        std::string known;
        for (const std::string& each : Names(contentRoot))
            known += (known.empty() ? "" : ", ") + each;
        return Refuse(text.Error() + " (device profiles: " + (known.empty() ? "none" : known) + ")");
    }
    return FromText(text.Value(), file.string(), std::string(name));
}

std::vector<std::string> DeviceProfileLoader::Names(const std::filesystem::path& contentRoot) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms do not throw on a file system error: a missing folder gives an empty
    // list, and a failure midway ends the loop with the names found so far.
    for (std::filesystem::directory_iterator it(contentRoot / DevicesPath, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() == ".json" && IsValidName(path.stem().string()))
            names.push_back(path.stem().string());
    }
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Common::UI
