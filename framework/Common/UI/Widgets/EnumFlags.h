#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace Common {

// A set of members of a flag enumeration (each member one bit), used where a component filters by
// several values at once (the credit-movement reasons a display reacts to).
template <class E>
requires std::is_enum_v<E>
class EnumFlags {
public:
    using Bits = std::make_unsigned_t<std::underlying_type_t<E>>;

    constexpr EnumFlags() = default;
    constexpr EnumFlags(E value) : _bits(static_cast<Bits>(value)) {}
    constexpr EnumFlags(std::initializer_list<E> values) {
        for (E value : values)
            _bits |= static_cast<Bits>(value);
    }
    static constexpr EnumFlags FromBits(Bits bits) {
        EnumFlags flags;
        flags._bits = bits;
        return flags;
    }

    constexpr Bits ToBits() const { return _bits; }
    constexpr bool Empty() const { return _bits == 0; }
    // Every bit of `value` is in the set (an empty value is in every set).
    constexpr bool HasFlag(E value) const {
        return (_bits & static_cast<Bits>(value)) == static_cast<Bits>(value);
    }
    // At least one bit of `value` is in the set.
    constexpr bool Intersects(EnumFlags other) const { return (_bits & other._bits) != 0; }

    constexpr EnumFlags& Add(E value) {
        _bits |= static_cast<Bits>(value);
        return *this;
    }
    constexpr EnumFlags& Remove(E value) {
        _bits &= static_cast<Bits>(~static_cast<Bits>(value));
        return *this;
    }

    friend constexpr EnumFlags operator|(EnumFlags a, EnumFlags b) { return FromBits(a._bits | b._bits); }
    friend constexpr EnumFlags operator&(EnumFlags a, EnumFlags b) { return FromBits(a._bits & b._bits); }
    friend constexpr bool operator==(EnumFlags a, EnumFlags b) = default;

private:
    Bits _bits = 0;
};

}  // namespace Common
