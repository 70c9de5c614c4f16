/*
 * Checks the value types Color, Gradient and AnimationCurve, along with ParseJson. For each value
 * type the tests cover evaluation inside and outside the range, and for Color and AnimationCurve
 * also the accepted JSON forms, a round trip and the error texts. Failures come back as results
 * carrying a text, so the tests look at Ok and Error instead of catching exceptions.
 */
#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

using Engine::AnimationCurve;
using Engine::Color;
using Engine::Gradient;
using Engine::GradientMode;
using Engine::Keyframe;
using nlohmann::json;

// Compares within a tolerance per channel, since blending and dividing by 255 leave rounding
// errors.
void ExpectColorNear(const Color& a, const Color& b) {
    EXPECT_NEAR(a.r, b.r, 1e-5f);
    EXPECT_NEAR(a.g, b.g, 1e-5f);
    EXPECT_NEAR(a.b, b.b, 1e-5f);
    EXPECT_NEAR(a.a, b.a, 1e-5f);
}

TEST(Color, HexFormsAndLerp) {
    auto opaque = Color::FromHex("#FF8000");
    ASSERT_TRUE(opaque.Ok());
    // 0x80 is 128, hence 128/255; six digits leave alpha at 1.
    ExpectColorNear(opaque.Value(), {1, 128 / 255.0f, 0, 1});
    auto translucent = Color::FromHex("#00ff0080");
    ASSERT_TRUE(translucent.Ok());
    EXPECT_NEAR(translucent.Value().a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(translucent.Value().ToHex(), "#00FF0080");
    // In turn: empty, no hash, too few digits, too many digits, and a character that is not
    // hexadecimal.
    for (const char* bad : {"", "FF8000", "#FF800", "#FF80001", "#GG8000"}) {
        auto r = Color::FromHex(bad);
        EXPECT_FALSE(r.Ok()) << bad;
        EXPECT_FALSE(r.Error().empty());
    }
    ExpectColorNear(Color::Lerp(Color::Black(), Color::White(), 0.25f), {0.25f, 0.25f, 0.25f, 1});
    // Lerp clamps 3 to 1 and gives the end colour. LerpUnclamped goes on past the start, so -1
    // gives -1 in the colour channels, and alpha stays at 1 because both ends have it.
    ExpectColorNear(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    ExpectColorNear(Color::LerpUnclamped(Color::Black(), Color::White(), -1.0f), {-1, -1, -1, 1});
}

TEST(Color, JsonFormsReadAndRoundTrip) {
    const Color c{0.1f, 0.2f, 0.3f, 0.4f};
    auto back = Color::FromJson(c.ToJson());
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.Value(), c);
    ExpectColorNear(Color::FromJson(json::parse(R"({"r":1,"g":0.5,"b":0})")).Value(), {1, 0.5f, 0, 1});
    ExpectColorNear(Color::FromJson(json::parse("[0, 0, 1]")).Value(), {0, 0, 1, 1});
    ExpectColorNear(Color::FromJson("#0000FF").Value(), {0, 0, 1, 1});
    EXPECT_EQ(Color::FromJson(json::parse(R"({"r":1,"g":"x","b":0})")).Error(),
              "g: a colour channel must be a number");
    EXPECT_FALSE(Color::FromJson(json::parse("[1, 2]")).Ok());
    EXPECT_FALSE(Color::FromJson(json(5)).Ok());
}

TEST(Gradient, BlendAndFixedModesBetweenSortedKeys) {
    // Keys given out of order on purpose.
    Gradient g({{Color{0, 0, 1, 1}, 1.0f}, {Color{1, 0, 0, 1}, 0.0f}, {Color{0, 1, 0, 1}, 0.5f}},
               {{1.0f, 0.0f}, {0.0f, 1.0f}});
    // 0.25 lies halfway between red at 0 and green at 0.5, while alpha has gone a quarter of its
    // way from 1 to 0.
    ExpectColorNear(g.Evaluate(0.25f), {0.5f, 0.5f, 0, 0.75f});
    ExpectColorNear(g.Evaluate(-1.0f), {1, 0, 0, 1});
    ExpectColorNear(g.Evaluate(2.0f), {0, 0, 1, 0});
    g.SetMode(GradientMode::Fixed);
    // Fixed mode takes the first key at or after the time: green at 0.5 for the colour and 0 at
    // 1.0 for alpha. A time exactly on a key takes that key.
    ExpectColorNear(g.Evaluate(0.25f), {0, 1, 0, 0});
    ExpectColorNear(g.Evaluate(0.5f), {0, 1, 0, 0});
    ExpectColorNear(g.Evaluate(0.0f), {1, 0, 0, 1});
    ExpectColorNear(Gradient().Evaluate(0.3f), Color::White());
}

TEST(AnimationCurve, HermiteBetweenKeysClampedOutside) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(AnimationCurve({{1, 5, 0, 0}}).Evaluate(-3.0f), 5.0f);

    // The slope is 10 / 2 = 5 per unit of time, so 0.5 gives 2.5; outside the keys the end values
    // hold.
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_NEAR(linear.Evaluate(0.5f), 2.5f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(1.0f), 5.0f, 1e-5f);
    EXPECT_EQ(linear.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(linear.Evaluate(5.0f), 10.0f);

    // Flat tangents: smoothstep shape, 0.15625 at a quarter.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);

    // Tangents scale with the segment length: v(s) = s^3 - 2s^2 + s times dt*m0 at key 0.
    const AnimationCurve sloped({{0, 0, 0, 1}, {2, 0, 0, 0}});
    // Time 1 in a segment of length 2 is s = 0.5, and dt*m0 is 2, so the result is 2 * 0.125 =
    // 0.25.
    EXPECT_NEAR(sloped.Evaluate(1.0f), 2 * (0.125f - 0.5f + 0.5f), 1e-6f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite out tangent holds the key's value until the next key, so 0.99 still gives 1 and
    // 1.0 jumps to 3. A NaN time gives the first key's value and not NaN.
    const AnimationCurve stepped({{0, 1, 0, inf}, {1, 3, 0, 0}, {2, 7, 0, 0}});
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(stepped.Evaluate(std::nanf("")), 1.0f);

    AnimationCurve added;
    // The later key is added first, so the check below shows that AddKey keeps the keys sorted by
    // time.
    added.AddKey({1, 10});
    added.AddKey({0, 0});
    EXPECT_EQ(added.Keys().front().time, 0.0f);
}

TEST(AnimationCurve, JsonFormsAndErrors) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve curve({{0, 0, 0, inf}, {0.5f, 2, -1, 1}, {1, 1, 0, 0}});
    const json written = curve.ToJson();
    // JSON numbers cannot express infinity, so the tangent is written as a string that FromJson
    // reads back.
    EXPECT_EQ(written["keys"][0][3], "Infinity");
    auto back = AnimationCurve::FromJson(written);
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_EQ(back.Value().Keys(), curve.Keys());

    auto pairs =
        AnimationCurve::FromJson(json::parse(R"({"keys":[[1, 4], {"time":0, "value":2, "outTangent":1}]})"));
    ASSERT_TRUE(pairs.Ok()) << pairs.Error();
    // The keys come out sorted by time, and tangents left out are 0.
    EXPECT_EQ(pairs.Value().Keys(), (std::vector<Keyframe>{{0, 2, 0, 1}, {1, 4, 0, 0}}));
    // A bare array of keys is accepted without the surrounding object.
    EXPECT_TRUE(AnimationCurve::FromJson(json::parse("[[0, 1]]")).Ok());

    struct Bad {
        const char* text;
        const char* error;
    } bads[] = {
        {R"({"keys":[[0, 1, 2]]})",
         "keys[0]: expected [time, value] or [time, value, inTangent, outTangent]"},
        {R"({"keys":[[0, "1"]]})", "keys[0][1]: expected a number"},
        {R"({"keys":[{"value":1}]})", "keys[0].time: missing"},
        {R"({"keys":[[0, 1, "up", 0]]})", "keys[0][2]: expected a number (or \"Infinity\"/\"-Infinity\")"},
        {R"({"curve":[]})", "keys: missing"},
    };
    for (const auto& bad : bads) {
        auto r = AnimationCurve::FromJson(json::parse(bad.text));
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.Error(), bad.error);
    }
}

TEST(JsonText, SyntaxErrorsComeBackAsText) {
    auto ok = Engine::ParseJson(R"({"keys": []})");
    ASSERT_TRUE(ok.Ok());
    // The text stops inside the array. ParseJson hands back the JSON library's message instead of
    // letting its exception through.
    auto bad = Engine::ParseJson(R"({"keys": [)");
    EXPECT_FALSE(bad.Ok());
    EXPECT_NE(bad.Error().find("parse error"), std::string::npos) << bad.Error();
}

}  // namespace
