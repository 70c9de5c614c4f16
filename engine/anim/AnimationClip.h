#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// What happens when a clip's time passes its length.
enum class WrapMode {
    Once,          // the last pose is shown and the clip stops
    Loop,          // starts again from the beginning
    PingPong,      // runs back and forth
    ClampForever,  // keeps showing the last pose and keeps playing
};

// What a curve of a clip drives on its target object.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,  // a screen element's anchored position (x, y), else the local position
    RotationX,
    RotationY,
    RotationZ,  // local Euler angles, degrees
    ScaleX,
    ScaleY,
    ScaleZ,  // local scale
    ColorR,
    ColorG,
    ColorB,
    ColorA,      // the colour of a UI graphic or a text label
    GroupAlpha,  // the alpha of a canvas group
    Fill,        // the fill amount of a UI image
    Active,      // the object is active while the value is above 0.5
};

// One keyframed curve on one property of the object at `path` below the animated object
// ("" for the object itself, "Panel/Icon" for a descendant).
struct CurveBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
};

// A named set of curves played by the legacy Animation component. Authored as JSON:
//
//   {"name": "pop", "wrapMode": "once", "length": 0.4,
//    "curves": [{"path": "", "property": "scale.x", "keys": [[0, 1], [0.2, 1.2], [0.4, 1]],
//                "interpolation": "linear"}]}
//
// Properties: "position.x|y|z", "rotation.x|y|z", "scale.x|y|z", "color.r|g|b|a", "alpha" (same as
// "color.a"), "groupAlpha", "fill", "active". Keys are AnimationCurve keys; "interpolation" is
// "smooth" (default: the keys' own tangents), "linear" or "constant". "length" defaults to the
// last key's time; "wrapMode" to "once".
class AnimationClip {
public:
    AnimationClip(std::string name, std::vector<CurveBinding> curves, WrapMode wrapMode = WrapMode::Once,
                  float length = -1.0f);

    static Result<AnimationClip> FromJson(const nlohmann::json& json, std::string_view source);
    // A file holding one clip object, or {"clips": [...]}.
    static Result<std::vector<std::shared_ptr<const AnimationClip>>> Load(const std::filesystem::path& path);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    WrapMode Wrap() const { return _wrapMode; }
    const std::vector<CurveBinding>& Curves() const { return _curves; }

    // Shows the pose at `time` (seconds, not wrapped) on `root` and the objects below it. Curves
    // whose target or component is missing are skipped.
    void Sample(GameObject& root, float time) const;

private:
    std::string _name;
    std::vector<CurveBinding> _curves;
    WrapMode _wrapMode;
    float _length;
};

const char* ToString(AnimatedProperty property);
const char* ToString(WrapMode mode);

}  // namespace Engine
