#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Per-object overrides of a material's named floats and colours ("_ColorLerp", "_Color"). Values
// live in small flat arrays: setting a name that is already there never allocates, so effects can
// write their value every frame.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value);
    // The override, or fallback when the block has none of that name.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;

    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name, const Color& fallback = Color::Clear()) const;
    bool HasColor(std::string_view name) const;

    const std::vector<std::pair<std::string, float>>& Floats() const { return _floats; }
    const std::vector<std::pair<std::string, Color>>& Colors() const { return _colors; }

    bool IsEmpty() const { return _floats.empty() && _colors.empty(); }
    void Clear();

    bool operator==(const MaterialPropertyBlock&) const = default;

private:
    std::vector<std::pair<std::string, float>> _floats;
    std::vector<std::pair<std::string, Color>> _colors;
};

}  // namespace Engine
