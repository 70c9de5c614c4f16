/*
 * Reads animation clips from JSON into keyframed curves, and writes the values of those curves at
 * a given time onto an object and its descendants. Loading parses the text, then checks each clip
 * and each of its curves in turn; the first failure is recorded in the shared JsonReader and comes
 * back as a failed Result, so one bad clip fails the whole file. Sampling works in two passes: it
 * evaluates the curves and gathers their values per target path, then applies each gathered pose,
 * leaving whatever has no curve as it stands.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace Engine {

namespace {

using Json = nlohmann::json;

struct PropertyName {
    const char* text;
    AnimatedProperty property;
};

// Order matters where two texts share a property: ToString returns the first match, so ColorA is
// written as "color.a", while "alpha" is accepted on reading as the same property.
constexpr PropertyName PropertyNames[] = {
    {"position.x", AnimatedProperty::PositionX},  {"position.y", AnimatedProperty::PositionY},
    {"position.z", AnimatedProperty::PositionZ},  {"rotation.x", AnimatedProperty::RotationX},
    {"rotation.y", AnimatedProperty::RotationY},  {"rotation.z", AnimatedProperty::RotationZ},
    {"scale.x", AnimatedProperty::ScaleX},        {"scale.y", AnimatedProperty::ScaleY},
    {"scale.z", AnimatedProperty::ScaleZ},        {"color.r", AnimatedProperty::ColorR},
    {"color.g", AnimatedProperty::ColorG},        {"color.b", AnimatedProperty::ColorB},
    {"color.a", AnimatedProperty::ColorA},        {"alpha", AnimatedProperty::ColorA},
    {"groupAlpha", AnimatedProperty::GroupAlpha}, {"fill", AnimatedProperty::Fill},
    {"active", AnimatedProperty::Active},
};

struct WrapName {
    const char* text;
    WrapMode mode;
};
constexpr WrapName WrapNames[] = {{"once", WrapMode::Once},
                                  {"loop", WrapMode::Loop},
                                  {"pingPong", WrapMode::PingPong},
                                  {"clampForever", WrapMode::ClampForever}};

// Tangents that make the curve straight between keys (or a step, for "constant").
void Reshape(std::vector<Keyframe>& keys, bool constant) {
    // For keys (0, 0), (2, 10) and (3, 10) the middle key gets an in tangent of 10 / 2 = 5 and an
    // out tangent of 0. The first key's in tangent and the last key's out tangent have no
    // neighbour to aim at and keep the values they were read with.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (constant) {
            // Both sides of every key are set, so no segment is left with a finite tangent at
            // either end.
            keys[i].inTangent = keys[i].outTangent = std::numeric_limits<float>::infinity();
            continue;
        }
        if (i > 0) {
            const float dt = keys[i].time - keys[i - 1].time;
            // Two keys at the same time would divide by zero; they get a flat tangent instead.
            keys[i].inTangent = dt > 0.0f ? (keys[i].value - keys[i - 1].value) / dt : 0.0f;
        }
        if (i + 1 < keys.size()) {
            const float dt = keys[i + 1].time - keys[i].time;
            keys[i].outTangent = dt > 0.0f ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
        }
    }
}

// What the curves of one sample set on one object; unset parts keep their current values.
struct Pose {
    // Null when the path leads to no object; such a pose collects no values and is not applied.
    GameObject* target = nullptr;
    // Borrowed from the clip's own binding, which outlives the pose; it is the key by which later
    // curves find this pose.
    const std::string* path = nullptr;
    std::array<std::optional<float>, 3> position, rotation, scale;
    std::array<std::optional<float>, 4> color;
    std::optional<float> groupAlpha, fill, active;

    void Set(AnimatedProperty property, float value) {
        // The comparisons below rely on the order of AnimatedProperty: position, rotation, scale
        // and colour must stay contiguous blocks in that sequence, with the other properties after
        // them. The offset from a block's first member is the array index, so ScaleY, one past
        // ScaleX, lands in scale[1]. A property added at the end without its own branch would be
        // taken for active.
        const int p = static_cast<int>(property);
        if (property <= AnimatedProperty::PositionZ)
            position[p - static_cast<int>(AnimatedProperty::PositionX)] = value;
        else if (property <= AnimatedProperty::RotationZ)
            rotation[p - static_cast<int>(AnimatedProperty::RotationX)] = value;
        else if (property <= AnimatedProperty::ScaleZ)
            scale[p - static_cast<int>(AnimatedProperty::ScaleX)] = value;
        else if (property <= AnimatedProperty::ColorA)
            color[p - static_cast<int>(AnimatedProperty::ColorR)] = value;
        else if (property == AnimatedProperty::GroupAlpha)
            groupAlpha = value;
        else if (property == AnimatedProperty::Fill)
            fill = value;
        else
            active = value;
    }

    // Overwrites only the components that have a curve and tells whether there were any, so
    // callers can skip the setter when nothing changed. Parts {unset, 5, unset} over (1, 2, 3)
    // give (1, 5, 3) and true.
    template <std::size_t N, typename V>
    static bool Merge(const std::array<std::optional<float>, N>& parts, V& value) {
        bool any = false;
        for (std::size_t i = 0; i < N; ++i) {
            if (parts[i]) {
                value[static_cast<int>(i)] = *parts[i];
                any = true;
            }
        }
        return any;
    }

    void Apply() const {
        GameObject& object = *target;
        Transform& transform = object.Transform();
        // On a UI object x and y drive the anchored position instead of the local one, while z
        // still goes to the transform.
        if (auto* rect = object.GetComponent<UI::RectTransform>(); rect != nullptr) {
            glm::vec2 anchored = rect->AnchoredPosition();
            if (Merge(std::array<std::optional<float>, 2>{position[0], position[1]}, anchored))
                rect->SetAnchoredPosition(anchored);
            if (position[2]) {
                // Read after the anchored position is set, so that any change the setter made to
                // the local x and y is written back and not undone.
                glm::vec3 local = transform.LocalPosition();
                local.z = *position[2];
                transform.SetLocalPosition(local);
            }
        } else {
            glm::vec3 local = transform.LocalPosition();
            if (Merge(position, local))
                transform.SetLocalPosition(local);
        }
        // Axes without a curve are filled from the object's current angles, because the setter
        // takes all three at once.
        glm::vec3 euler = transform.LocalEulerAngles();
        if (Merge(rotation, euler))
            transform.SetLocalEulerAngles(euler);
        glm::vec3 localScale = transform.LocalScale();
        if (Merge(scale, localScale))
            transform.SetLocalScale(localScale);
        if (color[0] || color[1] || color[2] || color[3]) {
            // Starts from the colour of the component it is given, so a clip that animates only
            // alpha fades a graphic and a label while each keeps its own red, green and blue.
            auto merge = [this](Color c) {
                if (color[0])
                    c.r = *color[0];
                if (color[1])
                    c.g = *color[1];
                if (color[2])
                    c.b = *color[2];
                if (color[3])
                    c.a = *color[3];
                return c;
            };
            if (auto* graphic = object.GetComponent<UI::Graphic>(); graphic != nullptr)
                graphic->SetColor(merge(graphic->Color()));
            if (auto* label = object.GetComponent<TextLabel>(); label != nullptr)
                label->SetColor(merge(label->Color()));
        }
        // An object without the matching component ignores the value silently; the same holds for
        // fill and colour.
        if (groupAlpha) {
            if (auto* group = object.GetComponent<UI::CanvasGroup>(); group != nullptr)
                group->SetAlpha(*groupAlpha);
        }
        if (fill) {
            if (auto* image = object.GetComponent<UI::Image>(); image != nullptr)
                image->SetFillAmount(*fill);
        }
        // Applied last, so the object's other values are in place before it is switched on or off.
        // Curves yield floats, hence the threshold: 0.6 activates, exactly 0.5 deactivates.
        if (active)
            object.SetActive(*active > 0.5f);
    }
};

}  // namespace

const char* ToString(AnimatedProperty property) {
    for (const auto& entry : PropertyNames)
        if (entry.property == property)
            return entry.text;
    // Reached only for a value that has no entry in the table.
    return "?";
}

const char* ToString(WrapMode mode) {
    for (const auto& entry : WrapNames)
        if (entry.mode == mode)
            return entry.text;
    return "?";
}

AnimationClip::AnimationClip(std::string name, std::vector<CurveBinding> curves, WrapMode wrapMode,
                             float length)
    : _name(std::move(name)), _curves(std::move(curves)), _wrapMode(wrapMode), _length(length) {
    // Written as a negated comparison so that NaN is caught along with negative numbers. The
    // length then comes from the curves: with last keys at 1.5 and 2 seconds it becomes 2, and
    // without any keys it is 0. An explicit 0 is valid and stays.
    if (!(_length >= 0.0f) || !std::isfinite(_length)) {
        _length = 0.0f;
        for (const auto& binding : _curves)
            if (!binding.curve.Empty())
                _length = std::max(_length, binding.curve.Keys().back().time);
    }
}

namespace {

// One curve of a clip: {"path", "property", "keys", "interpolation"}.
bool ReadBinding(JsonReader& reader, const Json& entry, const std::string& at, CurveBinding& binding) {
    if (!reader.ExpectObject(entry, at, {"path", "property", "keys", "interpolation"}) ||
        !reader.Read(entry, at, "path", binding.path))
        return false;
    const Json* property = JsonReader::Find(entry, "property");
    bool known = false;
    if (property != nullptr && property->is_string()) {
        for (const auto& candidate : PropertyNames)
            if (property->get<std::string>() == candidate.text) {
                // Names must match exactly, including case; the texts in the table are distinct,
                // so at most one entry matches.
                binding.property = candidate.property;
                known = true;
            }
    }
    if (!known)
        return reader.Fail(JsonReader::Member(at, "property"),
                           "must name an animated property (\"position.x\", \"alpha\", ...)");
    AnimationCurve curve;
    if (!reader.Require(entry, at, "keys", curve))
        return false;
    // Works on a copy of the keys, since Reshape may replace their tangents; the curve is rebuilt
    // from them once every check has passed.
    std::vector<Keyframe> keys = curve.Keys();
    if (keys.empty())
        return reader.Fail(JsonReader::Member(at, "keys"), "must hold at least one key");
    // Leaving the member out has the same effect as "smooth": the tangents stay as they were read.
    if (const Json* interpolation = JsonReader::Find(entry, "interpolation")) {
        // A value that is not a string turns into a text matching none of the modes, so it is
        // refused with the same message as an unknown mode.
        const std::string mode =
            interpolation->is_string() ? interpolation->get<std::string>() : std::string();
        if (mode == "linear" || mode == "constant")
            Reshape(keys, mode == "constant");
        else if (mode != "smooth")
            return reader.Fail(JsonReader::Member(at, "interpolation"), "must be smooth, linear or constant");
    }
    binding.curve = AnimationCurve(std::move(keys));
    return true;
}

// A clip at `path`: {"name", "wrapMode", "length", "curves"}.
Result<AnimationClip> ReadClip(JsonReader& reader, const Json& json, const std::string& path) {
    using Out = Result<AnimationClip>;
    // Reads the error when called, not here, so a check must have failed in the reader before this
    // is returned.
    auto refused = [&reader] { return Out::Failure(reader.Error()); };
    if (!reader.ExpectObject(json, path, {"name", "wrapMode", "length", "curves"}))
        return refused();
    const Json* name = JsonReader::Find(json, "name");
    if (name == nullptr || !name->is_string() || name->get<std::string>().empty()) {
        reader.Fail(JsonReader::Member(path, "name"), "must be a non-empty text");
        return refused();
    }
    WrapMode wrap = WrapMode::Once;
    if (const Json* mode = JsonReader::Find(json, "wrapMode")) {
        bool known = false;
        // The type is tested before the value is taken, because nlohmann's get throws when asked
        // for a string from another type.
        for (const auto& entry : WrapNames)
            if (mode->is_string() && mode->get<std::string>() == entry.text) {
                wrap = entry.mode;
                known = true;
            }
        if (!known) {
            reader.Fail(JsonReader::Member(path, "wrapMode"), "must be once, loop, pingPong or clampForever");
            return refused();
        }
    }
    // A negative length marks the member as absent; the AnimationClip constructor replaces it with
    // the time of the latest key.
    float length = -1.0f;
    if (const Json* seconds = JsonReader::Find(json, "length")) {
        // The finite test also refuses numbers too large for a float, which would become infinity.
        if (!seconds->is_number() || !(seconds->get<float>() >= 0.0f) ||
            !std::isfinite(seconds->get<float>())) {
            reader.Fail(JsonReader::Member(path, "length"), "must be a number of seconds, 0 or more");
            return refused();
        }
        length = seconds->get<float>();
    }
    const Json* curves = JsonReader::Find(json, "curves");
    if (curves == nullptr || !curves->is_array()) {
        reader.Fail(JsonReader::Member(path, "curves"), "must be an array");
        return refused();
    }
    std::vector<CurveBinding> bindings;
    // One refused curve refuses the clip; the error stays in the reader with the curve's position
    // in the array.
    if (!reader.ParseArray(*curves, JsonReader::Member(path, "curves"), bindings,
                           [&reader](const Json& entry, const std::string& at, CurveBinding& binding) {
                               return ReadBinding(reader, entry, at, binding);
                           }))
        return refused();
    return Out::Success(AnimationClip(name->get<std::string>(), std::move(bindings), wrap, length));
}

}  // namespace

Result<AnimationClip> AnimationClip::FromJson(const Json& json, std::string_view source) {
    // The empty path makes the clip the root of the document, so members are located from there.
    JsonReader reader{std::string(source)};
    return ReadClip(reader, json, "");
}

Result<std::vector<std::shared_ptr<const AnimationClip>>> AnimationClip::Load(
    const std::filesystem::path& path) {
    using Out = Result<std::vector<std::shared_ptr<const AnimationClip>>>;
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Out::Failure(fmt::format("{0}: cannot be read", path.string()));
    std::stringstream text;
    text << file.rdbuf();
    auto json = ParseJsonDocument(text.str(), path.string());
    if (!json)
        return Out::Failure(json.Error());
    // Either {"clips": [clip, ...]} or a single clip.
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    JsonReader reader{path.string()};
    const Json& root = json.Value();
    const Json* list = JsonReader::Find(root, "clips");
    // Without "clips" the whole document is read as one clip, and the result is still a list, with
    // one element. A misspelled "clips" therefore shows up as an error about the clip's own
    // members.
    if (list == nullptr) {
        auto clip = ReadClip(reader, root, "");
        if (!clip)
            return Out::Failure(clip.Error());
        clips.push_back(std::make_shared<const AnimationClip>(std::move(clip).Value()));
        return Out::Success(std::move(clips));
    }
    if (!reader.ExpectObject(root, "", {"clips"}))
        return Out::Failure(reader.Error());
    if (!list->is_array()) {
        reader.Fail("clips", "must be an array");
        return Out::Failure(reader.Error());
    }
    // Clips keep their file order. A failure at any index discards those already read, so callers
    // get the full list or an error.
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto clip = ReadClip(reader, (*list)[i], JsonReader::Index("clips", i));
        if (!clip)
            return Out::Failure(clip.Error());
        clips.push_back(std::make_shared<const AnimationClip>(std::move(clip).Value()));
    }
    return Out::Success(std::move(clips));
}

// Gathering first means an object with curves for both position.x and position.y gets one setter
// call with the merged value. The time goes to the curves as given; neither the clip's length nor
// its wrap mode is applied here.
void AnimationClip::Sample(GameObject& root, float time) const {
    // A clip drives a handful of objects; a small list beats a map here.
    std::vector<Pose> poses;
    for (const auto& binding : _curves) {
        // Looked up afresh for each curve, because push_back may move the poses and leave an older
        // pointer dangling.
        Pose* pose = nullptr;
        for (auto& candidate : poses)
            if (*candidate.path == binding.path)
                pose = &candidate;
        if (pose == nullptr) {
            GameObject* target = &root;
            if (!binding.path.empty()) {
                Transform* found = root.Transform().Find(binding.path);
                target = found != nullptr ? &found->GameObject() : nullptr;
            }
            // Stored even when the target was not found, so the hierarchy is searched once per
            // path and the remaining curves of a missing object are skipped cheaply.
            poses.push_back({});
            pose = &poses.back();
            pose->target = target;
            pose->path = &binding.path;
        }
        if (pose->target != nullptr)
            pose->Set(binding.property, binding.curve.Evaluate(time));
    }
    // Poses are applied in the order their paths first appear in the clip. The destroyed check
    // sits right before each Apply, so it also covers a target destroyed while an earlier pose was
    // being applied.
    for (const auto& pose : poses)
        if (pose.target != nullptr && !pose.target->IsDestroyed())
            pose.Apply();
}

}  // namespace Engine
