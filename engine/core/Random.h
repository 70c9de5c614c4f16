#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// xoshiro256** seeded through splitmix64, with its own range mapping: the same seed gives the same
// numbers on every platform and compiler. Not for cryptography. Instances are independent; Shared()
// is the generator the game uses (main thread only), seeded by --seed.
class Random {
public:
    static constexpr std::uint64_t DefaultSeed = 0x5EED'0F'BA11ull;

    explicit Random(std::uint64_t seed = DefaultSeed) { Seed(seed); }

    static Random& Shared();

    void Seed(std::uint64_t seed);
    // 64 uniformly distributed bits.
    std::uint64_t Next();
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, maxInclusive] (bounds swapped when given the other way round).
    float Range(float min, float maxInclusive);
    // Uniform float in [0, 1], both ends included.
    float Value();
    // Uniform double in [0, 1).
    double NextDouble();

private:
    // Uniform integer in [0, bound) without modulo bias (Lemire's multiply-and-reject).
    std::uint64_t Below(std::uint64_t bound);
    std::array<std::uint64_t, 4> _state{};
};

}  // namespace Engine
