#pragma once

#include "engine/core/LayerRegistry.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Engine {

// A set of layers as 32 bits, bit i for layer i.
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : _bits(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // The mask of one layer; empty for an index outside 0..31.
    static constexpr LayerMask FromLayer(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask();
    }

    // The mask of the named layers, looked up in `registry` (the shared one by default). Unknown
    // names add nothing and are reported as a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static LayerMask GetMask(const LayerRegistry& registry, std::initializer_list<std::string_view> names);
    template <typename... Names>
    static LayerMask GetMask(std::string_view first, Names... rest) {
        return GetMask({first, std::string_view(rest)...});
    }

    constexpr std::uint32_t Value() const { return _bits; }
    constexpr bool Contains(int layer) const { return (FromLayer(layer)._bits & _bits) != 0; }
    constexpr bool IsEmpty() const { return _bits == 0; }

    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(_bits | other._bits); }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask(_bits & other._bits); }
    constexpr LayerMask operator~() const { return LayerMask(~_bits); }
    constexpr LayerMask& operator|=(LayerMask other) {
        _bits |= other._bits;
        return *this;
    }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    std::uint32_t _bits = 0;
};

}  // namespace Engine
