#pragma once

#include "engine/core/Result.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Where each view's elements sit: the values a designer edits in content/ui/layout/views.json.
struct ViewLayout {
    struct Element {
        std::string name;        // the object's name; buttons and texts are found by it
        std::string text;        // localisation key of its label; empty: no label
        glm::vec2 anchor{0.5f};  // share of the screen (0..1 from the bottom-left) of its centre
        glm::vec2 size{100.0f};  // reference-resolution units
        float fontSize = 48.0f;  // reference-resolution units
    };
    struct View {
        std::string view;  // a view name: "Splash", "Gameboard", ...
        std::vector<Element> elements;
    };

    glm::vec2 referenceResolution{1080.0f, 1920.0f};  // units the layout is authored in
    float matchWidthOrHeight = 0.5f;                  // 0: scale by width, 1: by height
    std::vector<View> views;

    static constexpr const char* RelativePath = "ui/layout/views.json";

    // The elements of one view; none when the layout does not name it.
    const std::vector<Element>& ElementsOf(std::string_view view) const;

    static Engine::Result<ViewLayout> FromText(std::string_view text, std::string_view source);
    static Engine::Result<ViewLayout> FromFile(const std::filesystem::path& file);
};
