/*
 * Checks a seeded random number generator for repeatable sequences and for the bounds of its
 * integer and floating-point ranges. Fixed seeds make even the statistical checks give the same
 * result on each run. The shared instance is seeded before use, so earlier draws from it do not
 * matter.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Engine::Random;

TEST(Random, SameSeedSameSequenceOnEveryPlatform) {
    // Pinned outputs: a change here means saved seeds would replay differently.
    Random r(42);
    const std::uint64_t first = r.Next();
    const std::uint64_t second = r.Next();
    EXPECT_EQ(first, 0x15780B2E0C2EC716ull) << std::hex << first;
    EXPECT_EQ(second, 0x6104D9866D113A7Eull) << std::hex << second;

    Random a(7), b(7), c(8);
    // Two seeds may agree on a single draw, so one difference within the 100 draws is enough.
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.Next();
        EXPECT_EQ(x, b.Next());
        differs |= x != c.Next();
    }
    EXPECT_TRUE(differs);

    b.Seed(7);
    a.Seed(7);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, IntegerRangeCoversEveryValueAndOnlyThose) {
    Random r(1);
    std::array<int, 7> counts{};
    for (int i = 0; i < 7000; ++i) {
        const int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        // Values run from -3 to 3, so adding 3 gives the indices 0 to 6. With 7000 draws over 7
        // values, about 1000 fall on each.
        ++counts[static_cast<std::size_t>(v + 3)];
    }
    for (int n : counts)
        EXPECT_NEAR(n, 1000, 150);
    // An empty or reversed integer range returns its first bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int, so computing it in
        // int would overflow.
        const int wide = r.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(wide, INT32_MAX);
    }
}

TEST(Random, FloatRangesStayInsideTheirInclusiveBounds) {
    Random r(3);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float f = r.Range(0.1f, 0.3f);
        ASSERT_GE(f, 0.1f);
        ASSERT_LE(f, 0.3f);
        // Reversed float bounds are accepted and still span the range, unlike reversed integer
        // bounds.
        const float swapped = r.Range(2.0f, -2.0f);
        ASSERT_GE(swapped, -2.0f);
        ASSERT_LE(swapped, 2.0f);
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        // Value may reach 1, but NextDouble has to stay below it.
        ASSERT_LT(d, 1.0);
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, SharedIsOneSeedableInstance) {
    Random::Shared().Seed(99);
    const auto x = Random::Shared().Next();
    Random::Shared().Seed(99);
    EXPECT_EQ(Random::Shared().Next(), x);
    EXPECT_EQ(Random(99).Next(), x);
}

}  // namespace
