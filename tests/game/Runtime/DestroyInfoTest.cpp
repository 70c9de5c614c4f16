/*
 * Checks the steps at which a touched object bursts and is removed, computed from the current step
 * and the physics settings.
 */
#include "game/Runtime/DestroyInfo.h"

#include "game/Level/PhysicConfig.h"

#include <gtest/gtest.h>

namespace {

struct DestroyCase {
    const char* name;
    int now;
    float fixedPrecision;
    bool immediate;
    int expectedDestroy;
    int expectedPouf;
};

TEST(DestroyInfoTest, BurstComesTouchedEffectPrecedeStepsBeforeRemoval) {
    // Lifetime 30, precede 5 (nominal steps).
    const DestroyCase cases[] = {
        {"touched at 10", 10, 1.0f, false, 40, 35},
        {"fell off at 12", 12, 1.0f, true, 17, 12},
        {"double precision touched at 10", 10, 2.0f, false, 70, 60},
        {"double precision fell off", 3, 2.0f, true, 13, 3},
    };
    for (const DestroyCase& c : cases) {
        PhysicConfigSettings settings;
        settings.touchedLifeTime = 30;
        settings.touchedEffectPrecede = 5;
        settings.fixedPrecision = c.fixedPrecision;
        settings.explosionLifetime = 1;
        const PhysicConfig config(settings);
        const DestroyInfo info(nullptr, c.now, config, c.immediate, 2);
        EXPECT_EQ(info.DestroyStep(), c.expectedDestroy) << c.name;
        EXPECT_EQ(info.PoufEffectStep(), c.expectedPouf) << c.name;
        EXPECT_EQ(info.DestroyStep() - info.PoufEffectStep(), config.TouchedEffectPrecede()) << c.name;
        EXPECT_EQ(info.Score(), 2) << c.name;
    }
}

}  // namespace
