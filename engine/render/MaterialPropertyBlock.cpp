/*
 * Stores named float and colour overrides in two unsorted vectors, searched from the front. The
 * setters replace an existing entry or append a new one, so a name occurs at most once per vector,
 * while a float and a colour may share a name.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <algorithm>

namespace Engine {
namespace {

// Being a template, the search serves both vectors and yields a const iterator for a const block.
template <typename Entries>
auto FindEntry(Entries& entries, std::string_view name) {
    return std::find_if(entries.begin(), entries.end(),
                        [name](const auto& entry) { return entry.first == name; });
}

}  // namespace

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    auto it = FindEntry(_floats, name);
    if (it != _floats.end())
        it->second = value;
    else
        _floats.emplace_back(std::string(name), value);
}

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
    auto it = FindEntry(_floats, name);
    return it != _floats.end() ? it->second : fallback;
}

bool MaterialPropertyBlock::HasFloat(std::string_view name) const {
    return FindEntry(_floats, name) != _floats.end();
}

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value) {
    auto it = FindEntry(_colors, name);
    if (it != _colors.end())
        it->second = value;
    else
        _colors.emplace_back(std::string(name), value);
}

Color MaterialPropertyBlock::GetColor(std::string_view name, const Color& fallback) const {
    auto it = FindEntry(_colors, name);
    return it != _colors.end() ? it->second : fallback;
}

bool MaterialPropertyBlock::HasColor(std::string_view name) const {
    return FindEntry(_colors, name) != _colors.end();
}

void MaterialPropertyBlock::Clear() {
    _floats.clear();
    _colors.clear();
}

}  // namespace Engine
