/*
 * Checks what a physics configuration derives from its settings, without a body or a world.
 * Settings go in as a whole, through the constructor or Edit, and the derived values are read back
 * through getters. The precision is the main input: it multiplies nominal step counts and divides
 * the step time and the time scale of the drag curve. The later tests ask for one step number at a
 * time how large an explosion is, or whether a shot has to stop.
 */
#include "game/Level/PhysicConfig.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PhysicConfigDerivation, ANewAssetStepsFiftyTimesASecond) {
    const PhysicConfig config;
    const PhysicConfigSettings settings = config.Settings();
    // 0.02 seconds per step are fifty steps a second, and a precision of 1 leaves that as it is.
    EXPECT_FLOAT_EQ(settings.fixedTime, 0.02f);
    EXPECT_FLOAT_EQ(settings.fixedPrecision, 1.0f);
    EXPECT_EQ(config.PlayerSolverIteration(), 6);
    EXPECT_FLOAT_EQ(config.FixedTime(), 0.02f);
    EXPECT_EQ(config.TouchedLifeTime(), 0);
    EXPECT_FLOAT_EQ(config.ExplosionRadius(), 0.0f);  // no curve
}

TEST(PhysicConfigDerivation, PrecisionScalesNominalStepsButNotPlainSteps) {
    PhysicConfigSettings s;
    s.fixedPrecision = 2.0f;
    s.touchedLifeTime = 25;
    s.touchedEffectPrecede = 5;
    s.explosionLifetime = 8;
    s.maxSimulationDuration = 300;
    s.playerDragOvertimeScale = 0.5f;
    s.minForce = 3.0f;
    s.maxForce = 40.0f;
    s.maxVelocity = 12.0f;
    s.ballSize = 0.75f;
    const PhysicConfig config(s);

    // The nominal counts double, 25 to 50 and 5 to 10, while the step time halves. The explosion's
    // lifetime and the longest duration already count actual steps, so 8 and 300 come back
    // unchanged.
    EXPECT_EQ(config.TouchedLifeTime(), 50);
    EXPECT_EQ(config.TouchedEffectPrecede(), 10);
    EXPECT_FLOAT_EQ(config.FixedTime(), 0.01f);
    EXPECT_EQ(config.ExplosionLifetime(), 8);
    EXPECT_EQ(config.MaxSimulationDuration(), 300);
    EXPECT_FLOAT_EQ(config.PlayerDragOvertimeScale(), 0.25f);
    // This is 1 / (8 x 2): the precision enters here although the lifetime itself is not scaled.
    EXPECT_FLOAT_EQ(config.ExplosionRangeMultiplier(), 1.0f / 16.0f);
    // The force limits are given squared, 3 x 3 and 40 x 40, so they compare with squared lengths
    // and not with plain ones.
    EXPECT_FLOAT_EQ(config.SqrMinForce(), 9.0f);
    EXPECT_FLOAT_EQ(config.SqrMaxForce(), 1600.0f);
    EXPECT_EQ(config.BallScale(), glm::vec3(0.75f));
}

TEST(PhysicConfigDerivation, ScaledStepCountsRoundHalvesToEven) {
    struct Case {
        int nominal;
        float precision;
        int steps;
    };
    // A product halfway between two integers goes to the even one: 2.5 becomes 2, 3.5 becomes 4,
    // 40.5 becomes 40 and -1.5 becomes -2. The product 12.6 is no tie and simply rounds to 13.
    const Case cases[] = {
        {1, 0.5f, 0},                     // 0.5
        {3, 0.5f, 2},                     // 1.5
        {5, 0.5f, 2},                     // 2.5
        {7, 0.5f, 4},                     // 3.5
        {25, 1.5f, 38},                   // 37.5
        {27, 1.5f, 40},                   // 40.5
        {10, 1.26f, 13}, {-3, 0.5f, -2},  // -1.5
    };
    for (const Case& c : cases) {
        PhysicConfigSettings s;
        s.fixedPrecision = c.precision;
        s.touchedLifeTime = c.nominal;
        s.touchedEffectPrecede = c.nominal;
        const PhysicConfig config(s);
        EXPECT_EQ(config.TouchedLifeTime(), c.steps) << c.nominal << " x " << c.precision;
        EXPECT_EQ(config.TouchedEffectPrecede(), c.steps) << c.nominal << " x " << c.precision;
    }
}

TEST(PhysicConfigDerivation, AnExtremeProductSaturatesInsteadOfOverflowing) {
    PhysicConfigSettings s;
    s.fixedPrecision = 1e9f;
    s.touchedLifeTime = 1000;
    s.touchedEffectPrecede = -1000;
    const PhysicConfig config(s);
    // 1000 x 1e9 is far outside the range of int, and converting such a float directly is
    // undefined in C++. The result stops at the nearest limit instead, with the sign kept.
    EXPECT_EQ(config.TouchedLifeTime(), std::numeric_limits<int>::max());
    EXPECT_EQ(config.TouchedEffectPrecede(), std::numeric_limits<int>::min());
}

TEST(PhysicConfigDerivation, AnEditDerivesEverythingAgain) {
    PhysicConfig config;
    PhysicConfigSettings s = config.Settings();
    s.fixedPrecision = 4.0f;
    s.touchedLifeTime = 3;
    s.explosionLifetime = 2;
    s.explosionCurve = Engine::AnimationCurve::Linear(0, 0, 1, 6);
    // Edit takes a full set of settings, which is why the test starts from a copy of the current
    // ones. The results are 3 x 4 = 12 steps, 0.02 / 4 = 0.005 seconds, the curve's end value 6,
    // and 1 / (2 x 4) = 0.125.
    config.Edit(s);
    EXPECT_EQ(config.TouchedLifeTime(), 12);
    EXPECT_FLOAT_EQ(config.FixedTime(), 0.005f);
    EXPECT_FLOAT_EQ(config.ExplosionRadius(), 6.0f);
    EXPECT_FLOAT_EQ(config.ExplosionRangeMultiplier(), 0.125f);
}

TEST(PhysicConfigExplosion, GrowsAlongTheCurveForItsLifetimeThenEnds) {
    PhysicConfigSettings s;
    s.explosionLifetime = 10;
    s.explosionCurve = Engine::AnimationCurve::Linear(0, 0, 1, 4);
    const PhysicConfig config(s);
    EXPECT_FLOAT_EQ(config.ExplosionRadius(), 4.0f);
    for (int step = 1; step <= 10; ++step) {
        float radius = -1.0f;
        EXPECT_TRUE(config.UpdateExplosion(step, radius)) << step;
        // The curve is read at step / 10, so step 3 gives 0.3 x 4 = 1.2 and step 10 the full
        // radius of 4.
        EXPECT_NEAR(radius, 0.4f * static_cast<float>(step), 1e-5f) << step;
    }
    // Step 10 is the last one alive. After it the radius is still written, as 0, so a caller does
    // not keep the last size.
    for (int step : {11, 12, 1000}) {
        float radius = -1.0f;
        EXPECT_FALSE(config.UpdateExplosion(step, radius)) << step;
        EXPECT_EQ(radius, 0.0f);
    }
}

TEST(PhysicConfigExplosion, AZeroLifetimeEndsAtOnceWithoutDividingByZero) {
    PhysicConfigSettings s;
    // The curve begins at 1, so a radius of 0 can only come from the explosion being over and not
    // from the curve.
    s.explosionCurve = Engine::AnimationCurve::Linear(0, 1, 1, 2);
    const PhysicConfig config(s);
    EXPECT_EQ(config.ExplosionRangeMultiplier(), 0.0f);
    float radius = -1.0f;
    EXPECT_FALSE(config.UpdateExplosion(1, radius));
    EXPECT_EQ(radius, 0.0f);
}

TEST(PhysicConfigShot, StopsOnceTheShotHasRunItsLongestDuration) {
    PhysicConfigSettings s;
    s.maxSimulationDuration = 250;
    const PhysicConfig config(s);
    EXPECT_FALSE(config.MustStopPhysic(0));
    // The limit itself counts as used up: step 249 still runs and step 250 stops.
    EXPECT_FALSE(config.MustStopPhysic(249));
    EXPECT_TRUE(config.MustStopPhysic(250));
    EXPECT_TRUE(config.MustStopPhysic(251));
}

}  // namespace
