/*
 * Checks ObjectMap, a map keyed by object pointers, against std::map under long random runs of
 * operations, and checks its growth. RunOperations applies each operation to both maps and
 * compares the results at once, so a difference is reported at the operation that caused it.
 */
#include "game/Objects/ObjectMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

using Key = ObjectMap<int>::Key;

// The address is used only as a key. No object lives there, so nothing may dereference it.
Key FakeObject(std::uintptr_t address) {
    return reinterpret_cast<Key>(address);
}

// Runs the same random operations on the map and on a reference, keys drawn from `keys`.
std::vector<int> RunOperations(ObjectMap<int>& map, const std::vector<Key>& keys, std::uint32_t seed) {
    // The standard fixes the output of mt19937, so a seed gives the same sequence on every
    // platform and a failure can be repeated.
    std::mt19937 random(seed);
    std::map<Key, int> reference;
    for (int i = 0; i < 20000; ++i) {
        const Key key = keys[random() % keys.size()];
        switch (random() % 4) {
            case 0:
            case 1:
                // Set returns true only for a new key. The reference is updated afterwards,
                // because count has to tell whether the key was there before the call.
                EXPECT_EQ(map.Set(key, i), reference.count(key) == 0);
                reference[key] = i;
                break;
            case 2:
                EXPECT_EQ(map.Erase(key), reference.erase(key) == 1);
                break;
            default: {
                const int* found = map.Find(key);
                auto it = reference.find(key);
                EXPECT_EQ(found != nullptr, it != reference.end());
                // Guards the dereferences: when only one side has the key, the check above has
                // already reported it.
                if (found != nullptr && it != reference.end()) {
                    EXPECT_EQ(*found, it->second);
                }
            }
        }
        if (i % 5000 == 4999) {
            map.Clear();
            reference.clear();
        }
    }
    EXPECT_EQ(map.Size(), reference.size());
    std::vector<int> order;
    for (const auto& entry : map) {
        EXPECT_EQ(reference.at(entry.key), entry.value);
        order.push_back(entry.value);
    }
    return order;
}

TEST(ObjectMapTest, BehavesAsAMapUnderRandomInsertsErasesAndLookups) {
    std::vector<Key> keys;
    // Aligned addresses close together, as objects of one allocation pool are.
    for (std::uintptr_t i = 1; i <= 300; ++i)
        keys.push_back(FakeObject(0x10000 + i * 64));
    // Room for 64 entries against 300 possible keys, so the map also has to grow in the middle of
    // the operations.
    ObjectMap<int> map(64);
    RunOperations(map, keys, 7);
}

TEST(ObjectMapTest, IterationOrderDependsOnTheOperationsNotOnAddresses) {
    std::vector<Key> low;
    std::vector<Key> high;
    for (std::uintptr_t i = 1; i <= 200; ++i) {
        low.push_back(FakeObject(0x1000 + i * 16));
        // Counts down while the low list counts up, so equal indexes have opposite address ranks.
        high.push_back(FakeObject(0x7f0000000000 + (201 - i) * 4096));
    }
    ObjectMap<int> a(512);
    ObjectMap<int> b(512);
    EXPECT_EQ(RunOperations(a, low, 3), RunOperations(b, high, 3));
}

TEST(ObjectMapTest, StaysWithinItsCapacityWithoutGrowing) {
    ObjectMap<int> map(384);
    // Read before the first insert, to show that the 384 entries asked for fit without growth.
    const std::size_t capacity = map.Capacity();
    for (std::uintptr_t i = 1; i <= 384; ++i)
        map.Set(FakeObject(i * 8), static_cast<int>(i));
    EXPECT_EQ(map.Capacity(), capacity);
    // Past the capacity it grows and keeps every entry.
    for (std::uintptr_t i = 385; i <= 1000; ++i)
        map.Set(FakeObject(i * 8), static_cast<int>(i));
    for (std::uintptr_t i = 1; i <= 1000; ++i)
        ASSERT_NE(map.Find(FakeObject(i * 8)), nullptr) << i;
}

}  // namespace
