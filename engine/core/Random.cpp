/*
 * Turns a 64-bit seed into four state words and derives integers and floats from the stream. Range
 * for integers goes through Below, while the float functions scale the top bits of Next.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace Engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 63, since shifting by 64 is undefined.
constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& word : _state)
        word = SplitMix64(x);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
    // Works on the top 32 bits: every bound here fits in 32 bits.
    std::uint64_t m = (Next() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // 2^32 mod bound, the number of low values to reject. For bound 6 it is 4, so low values 0
        // to 3 draw again. It is below bound, so the outer test avoids the division for most draws
        // when bound is small.
        const auto threshold = static_cast<std::uint32_t>(-static_cast<std::uint32_t>(bound) % bound);
        while (low < threshold) {
            m = (Next() >> 32) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return m >> 32;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    // Widened first because the span can exceed int: INT_MIN to INT_MAX gives 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float min, float maxInclusive) {
    if (maxInclusive < min)
        std::swap(min, maxInclusive);
    const float value = min + (maxInclusive - min) * Value();
    // Rounding in the line above could land just outside the bounds.
    return std::clamp(value, min, maxInclusive);
}

float Random::Value() {
    // 24 bits fit a float exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

double Random::NextDouble() {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

}  // namespace Engine
