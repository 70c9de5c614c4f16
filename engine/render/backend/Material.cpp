/*
 * Routes property names either to fixed fields of a material or to name-value lists, and looks up
 * whole materials by name. Setters and getters have to agree on which names own a field, because a
 * value listed under such a name would not be read back. Resolve is the lookup that cannot come
 * back empty: it falls back to the default material and remembers which names it has reported.
 */
#include "engine/render/backend/Material.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {
namespace {

// Linear search. The pointer leads into the vector, so it is good only until the next insertion.
template <typename T>
T* FindValue(std::vector<std::pair<std::string, T>>& values, std::string_view name) {
    auto it = std::find_if(values.begin(), values.end(), [name](const auto& v) { return v.first == name; });
    return it != values.end() ? &it->second : nullptr;
}

template <typename T>
const T* FindValue(const std::vector<std::pair<std::string, T>>& values, std::string_view name) {
    auto it = std::find_if(values.begin(), values.end(), [name](const auto& v) { return v.first == name; });
    return it != values.end() ? &it->second : nullptr;
}

}  // namespace

// Values are stored unclamped. An unknown name overwrites its entry if there is one, so repeated
// calls do not pile up duplicates.
void Material::SetFloat(std::string_view property, float value) {
    if (property == "_ColorLerp")
        colorLerp = value;
    else if (property == "_Emission")
        emission = value;
    else if (property == "_Glossiness")
        glossiness = value;
    else if (float* slot = FindValue(otherFloats, property))
        *slot = value;
    else
        otherFloats.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property, float fallback) const {
    if (property == "_ColorLerp")
        return colorLerp;
    if (property == "_Emission")
        return emission;
    if (property == "_Glossiness")
        return glossiness;
    const float* slot = FindValue(otherFloats, property);
    return slot != nullptr ? *slot : fallback;
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == "_Color")
        color = value;
    else if (property == "_TouchedColor")
        touchedColor = value;
    else if (Color* slot = FindValue(otherColors, property))
        *slot = value;
    else
        otherColors.emplace_back(std::string(property), value);
}

Color Material::GetColor(std::string_view property, const Color& fallback) const {
    if (property == "_Color")
        return color;
    if (property == "_TouchedColor")
        return touchedColor;
    const Color* slot = FindValue(otherColors, property);
    return slot != nullptr ? *slot : fallback;
}

MaterialLibrary& MaterialLibrary::Shared() {
    // Per thread, filled by the scenes built on it; the renderer reads the main thread's.
    thread_local MaterialLibrary library;
    return library;
}

MaterialLibrary::MaterialLibrary() {
    _default.name = "Default";
    _default.color = {0.7f, 0.7f, 0.7f, 1.0f};
    _default.touchedColor = _default.color;
}

void MaterialLibrary::Set(Material material) {
    // Copied first, because the material is moved from in the next call, name included. Replacing
    // assigns into the existing entry, so pointers from Find stay valid and see the new values.
    std::string name = material.name;
    _materials.insert_or_assign(std::move(name), std::move(material));
}

const Material* MaterialLibrary::Find(std::string_view name) const {
    auto it = _materials.find(name);
    return it != _materials.end() ? &it->second : nullptr;
}

// Changing the name through this pointer does not re-key the entry.
Material* MaterialLibrary::FindMutable(std::string_view name) {
    auto it = _materials.find(name);
    return it != _materials.end() ? &it->second : nullptr;
}

const Material& MaterialLibrary::Resolve(std::string_view name) const {
    if (const Material* material = Find(name))
        return *material;
    if (_reportedUnknown.find(name) == _reportedUnknown.end()) {
        _reportedUnknown.emplace(std::string(name), true);
        Log::WarningFormat("unknown material \"{0}\": drawn with the default material", name);
    }
    return _default;
}

// Pointers to stored materials dangle after this, and unknown names are reported afresh.
void MaterialLibrary::Clear() {
    _materials.clear();
    _reportedUnknown.clear();
}

}  // namespace Engine
