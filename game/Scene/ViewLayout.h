#pragma once

#include "engine/core/Color.h"
#include "engine/core/Result.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class DisplayRegistry;

// Where each view's elements sit and how they look: the values a designer edits in
// content/ui/layout/views.json.
struct ViewLayout {
    // A look shared by elements: a background (a sprite of the panels atlas, tinted) and the colour
    // of the element's label.
    struct Style {
        std::string sprite;                               // panels atlas sprite; empty: a plain colour
        Engine::Color color{1.0f, 1.0f, 1.0f, 0.0f};      // background tint; alpha 0: no background
        Engine::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};  // the label's colour
        float spriteScale = 1.0f;                         // multiplier of the sprite's pixels per unit
    };
    struct Element {
        std::string name;        // the object's name; buttons and texts are found by it
        std::string text;        // localisation key of its label (or of a display's format); may be empty
        std::string display;     // the live value the element shows (a registered display); empty: none
        std::string style;       // a key of `styles`; empty: the default look of its kind
        std::string icon;        // an icons atlas sprite drawn left of the label; empty: none
        std::string offIcon;     // a toggle's icon while it is off (`icon` while on); empty: `icon`
        std::string chosenIcon;  // a button's mark while it stands for the current choice (the
                                 // chosen language: it takes no taps then); empty: none
        glm::vec2 anchor{0.5f};  // share of the screen (0..1 from the bottom-left) of its centre
        glm::vec2 size{100.0f};  // reference-resolution units
        float fontSize = 48.0f;  // reference-resolution units
        std::string group;       // a group of the view the element belongs to (shown and hidden
                                 // together, as one popup's content); empty: none
        std::string beside;      // an element of the view whose label's text this one keeps to the
                                 // left of (a badge for a centred text); empty: stays at its anchor
    };
    // An animation of one element looped while its view shows, after the intro.
    struct Idle {
        std::string element;  // an element of the view
        std::string clip;     // a clip of the animations file
    };
    struct View {
        std::string view;  // a view name: "Splash", "Gameboard", ...
        std::vector<Element> elements;
        std::string intro;       // clip played on the view's root each time it is entered; empty: none
        std::vector<Idle> idle;  // clips looped after the intro until the view is left
        std::string veil;        // a key of `styles` for the full-screen veil; empty: none
    };

    glm::vec2 referenceResolution{1080.0f, 1920.0f};  // units the layout is authored in
    float matchWidthOrHeight = 0.5f;                  // 0: scale by width, 1: by height
    float minFontScale = 0.5f;  // a label too long for its element shrinks down to this share of its size
    std::map<std::string, Style> styles;
    std::vector<View> views;

    static constexpr const char* RelativePath = "ui/layout/views.json";
    // The clips that intros, idles and displays name.
    static constexpr const char* AnimationsRelativePath = "ui/layout/animations.json";

    // The elements of one view; none when the layout does not name it.
    const std::vector<Element>& ElementsOf(std::string_view view) const;
    // The view of that name; null when the layout does not name it.
    const View* Find(std::string_view view) const;
    // The named style, or the default look when there is no such style.
    const Style& StyleOf(std::string_view name) const;

    // A bad document is refused with "<source>: <member path>: <what>"; an unknown member is an
    // error. A "display" must name one of `displays` (the game's built-in ones by default).
    static Engine::Result<ViewLayout> FromText(std::string_view text, std::string_view source);
    static Engine::Result<ViewLayout> FromText(std::string_view text, std::string_view source,
                                               const DisplayRegistry& displays);
    static Engine::Result<ViewLayout> FromFile(const std::filesystem::path& file);
};
