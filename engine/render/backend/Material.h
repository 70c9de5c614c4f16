#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// The look that a MeshRenderer's material name stands for. The lit shader reads these values (and
// a renderer's per-object overrides of the same names):
//   "_Color"          base colour (the untouched look)
//   "_TouchedColor"   colour of the fully touched look
//   "_ColorLerp"      0: untouched look, 1: touched look (set per object by the colour effects)
//   "_Emission"       0..1, share of the colour shown unlit (a glowing look; flashes use it)
//   "_Glossiness"     0..1, strength of the specular highlight
// Names the shader does not know are kept, so content may carry values for later use.
struct Material {
    std::string name;
    Color color = Color::White();         ///< "_Color"
    Color touchedColor = Color::White();  ///< "_TouchedColor"
    float colorLerp = 0.0f;               ///< "_ColorLerp", 0..1
    float emission = 0.0f;                ///< "_Emission", 0..1
    float glossiness = 0.2f;              ///< "_Glossiness", 0..1
    bool unlit = false;                   ///< no lighting, no shadows received: colour as given
    bool castShadows = true;              ///< drawn into the shadow map
    bool transparent = false;             ///< alpha-blended, drawn after the opaque objects
    std::vector<std::pair<std::string, float>> otherFloats;
    std::vector<std::pair<std::string, Color>> otherColors;

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property, const Color& fallback = Color::Clear()) const;
};

// Materials by name. The content and the themes register them; the renderers look them up at
// draw time, so changing a material's colour recolours every object that uses it. An unknown name
// draws with the default material (grey) and is reported once. Main thread only.
class MaterialLibrary {
public:
    static MaterialLibrary& Shared();

    MaterialLibrary();

    // Adds or replaces the material of that name (material.name).
    void Set(Material material);
    // The material, or nullptr.
    const Material* Find(std::string_view name) const;
    Material* FindMutable(std::string_view name);
    // The material or the default one; reports an unknown name once with a warning.
    const Material& Resolve(std::string_view name) const;
    const Material& Default() const { return _default; }
    std::size_t Count() const { return _materials.size(); }
    // Empties the library (tests call this in set-up); the default material stays.
    void Clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Material, Hash, std::equal_to<>> _materials;
    mutable std::unordered_map<std::string, bool, Hash, std::equal_to<>> _reportedUnknown;
    Material _default;
};

}  // namespace Engine
