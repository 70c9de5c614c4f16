/*
 * Checks how JsonReader turns JSON into a Gradient and what it says when it refuses. One test
 * writes a gradient out and reads it back; the other feeds in faulty texts and compares the full
 * error, which is built from the source name, the path of the member and the reason.
 */
#include "engine/assets/JsonReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using Engine::Color;
using Engine::Gradient;
using Engine::GradientMode;
using Engine::JsonReader;
using nlohmann::json;

TEST(GradientJson, RoundTripsThroughItsJsonForm) {
    // Fixed mode and a lone alpha key away from both ends make the loss of either member show up
    // in the comparison.
    Gradient g({{Color{1, 0, 0, 1}, 0.0f}, {Color{0, 0, 1, 1}, 1.0f}}, {{0.5f, 0.2f}}, GradientMode::Fixed);
    JsonReader reader("theme.json");
    Gradient back;
    ASSERT_TRUE(reader.Parse(g.ToJson(), "gradient", back)) << reader.Error();
    EXPECT_EQ(back.Mode(), GradientMode::Fixed);
    EXPECT_EQ(back.ColorKeys(), g.ColorKeys());
    EXPECT_EQ(back.AlphaKeys(), g.AlphaKeys());
}

TEST(GradientJson, RefusesBadAndMisspeltMembersNamingTheirPath) {
    struct Bad {
        const char* text;
        const char* error;
    } bads[] = {
        {R"({"mode":"smooth"})", "theme.json: g.mode: expected \"blend\" or \"fixed\""},
        {R"({"colorKeys":[{"time":0,"color":"#FF0000"},{"color":"#00FF00"}]})",
         "theme.json: g.colorKeys[1].time: missing"},
        {R"({"colorKeys":[{"time":0,"color":"red"}]})",
         "theme.json: g.colorKeys[0].color: \"red\" is not a colour of the form #RRGGBB or #RRGGBBAA"},
        {R"({"alphaKeys":[{"time":0,"alpha":true}]})", "theme.json: g.alphaKeys[0].alpha: expected a number"},
        {"[]", "theme.json: g: expected an object"},
        // Misspelt members used to be skipped, leaving an opaque white gradient.
        {R"({"colourKeys":[{"time":0,"color":"#FF0000"}]})", "theme.json: g.colourKeys: unknown member"},
        {R"({"alphaKeys":[{"time":0,"alpah":0.5}]})", "theme.json: g.alphaKeys[0].alpah: unknown member"},
    };
    for (const auto& bad : bads) {
        // The error is kept in the reader, so a new one per case stops an earlier message from
        // standing in for a later one.
        JsonReader reader("theme.json");
        Gradient out;
        EXPECT_FALSE(reader.Parse(json::parse(bad.text), "g", out)) << bad.text;
        EXPECT_EQ(reader.Error(), bad.error);
    }
}

}  // namespace
