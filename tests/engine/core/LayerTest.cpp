/*
 * Checks the registry that ties layer numbers to names and the bit masks built from them. Names
 * resolve to numbers through a registry, and a mask sets one bit for each number. Most checks use
 * a local registry, but the last ones change the shared one and must reset it.
 */
#include "engine/core/LayerMask.h"
#include "engine/core/LayerRegistry.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Engine::LayerMask;
using Engine::LayerRegistry;

TEST(LayerRegistry, NamesLayersAndRefusesBadNames) {
    Testing::LogCapture log;
    LayerRegistry layers;
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.NameToLayer("Player"), -1);
    EXPECT_EQ(layers.NameToLayer(""), -1);
    EXPECT_TRUE(layers.SetLayerName(8, "Player"));
    EXPECT_TRUE(layers.SetLayerName(31, "Explosion"));
    EXPECT_EQ(layers.NameToLayer("Player"), 8);
    EXPECT_EQ(layers.LayerToName(31), "Explosion");
    EXPECT_EQ(layers.LayerToName(5), "");
    EXPECT_EQ(layers.LayerToName(99), "");

    // Two layers outside 0 to 31, an empty name, and a name already held by layer 8. Each adds one
    // warning, and the failed lookups above add none.
    struct Bad {
        int layer;
        const char* name;
    } bads[] = {{32, "Far"}, {-1, "Negative"}, {9, ""}, {9, "Player"}};
    for (const auto& bad : bads)
        EXPECT_FALSE(layers.SetLayerName(bad.layer, bad.name)) << bad.layer;
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 4);
    EXPECT_EQ(layers.NameToLayer("Player"), 8);

    EXPECT_TRUE(layers.SetLayerName(8, "Ball"));  // renaming
    EXPECT_EQ(layers.NameToLayer("Player"), -1);
    layers.Reset();
    EXPECT_EQ(layers.NameToLayer("Ball"), -1);
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
}

TEST(LayerMask, BuildsMasksFromNamesAndLayers) {
    Testing::LogCapture log;
    LayerRegistry layers;
    layers.SetLayerName(8, "Player");
    layers.SetLayerName(9, "Object");
    // The unknown name is skipped with one warning and the other two still count: 256 + 512 = 768.
    const LayerMask mask = LayerMask::GetMask(layers, {"Player", "Object", "Nope"});
    EXPECT_EQ(mask.Value(), (1u << 8) | (1u << 9));
    EXPECT_TRUE(mask.Contains(9));
    EXPECT_FALSE(mask.Contains(0));
    EXPECT_FALSE(mask.Contains(40));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    // A layer with no bit gives the empty mask; shifting a 32-bit value by 32 would be undefined.
    EXPECT_EQ(LayerMask::FromLayer(32), LayerMask::Nothing());
    EXPECT_EQ((~LayerMask::FromLayer(0)).Contains(0), false);
    EXPECT_EQ((mask & LayerMask::FromLayer(8)).Value(), 1u << 8);

    LayerRegistry::Shared().SetLayerName(10, "ItemTrigger");
    EXPECT_EQ(LayerMask::GetMask("Default", "ItemTrigger").Value(), 1u | (1u << 10));
    // The shared registry outlives this test, so the added name must not leak into later ones.
    LayerRegistry::Shared().Reset();
}

}  // namespace
