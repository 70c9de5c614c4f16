/*
 * Turns layout JSON into a ViewLayout and answers lookups on the result. FromFile loads the whole
 * file and hands its text to FromText, which fills the styles before the views, because veils and
 * elements are checked against them. The Read helpers return true for an absent member and leave
 * the default from the header in place; on bad input they return false with a message in `error`.
 * The first failure ends the parse, so a caller gets a complete layout or one message, not a
 * partial layout.
 */
#include "game/Scene/ViewLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace {

using Json = nlohmann::json;

// ReadElement accepts exactly these spellings, case included. The size is written out, so raise it
// along with the list: with too many names the array does not compile, with too few the tail
// becomes empty names that Displays() would hand out.
constexpr std::array<std::string_view, 13> DisplayNames = {
    "scorePopups",   "score",           "bestScore",           "bestScoreBadge",
    "levelNumber",   "levelCredits",    "levelCreditsDoubled", "countdown",
    "countdownFill", "platformMarkers", "ballCounter",         "congratulation",
    "aimHint"};

// A member of two numbers, or the fallback when absent.
bool ReadVec2(const Json& object, const char* member, glm::vec2& out, std::string& error) {
    auto it = object.find(member);
    if (it == object.end())
        return true;
    // The array test and the size test come before the indexing, and the type tests before
    // get<float>(), which throws on a non-number. A member present as null counts as wrong, not as
    // absent.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        error = std::string("member \"") + member + "\": expected two numbers";
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// A text member, or the fallback when absent.
bool ReadString(const Json& object, const char* member, std::string& out, std::string& error) {
    auto it = object.find(member);
    if (it == object.end())
        return true;
    if (!it->is_string()) {
        error = std::string("member \"") + member + "\": expected a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Integers pass as well as fractions, so 48 is read as 48.0f, but the quoted "48" fails.
bool ReadNumber(const Json& object, const char* member, float& out, std::string& error) {
    auto it = object.find(member);
    if (it == object.end())
        return true;
    if (!it->is_number()) {
        error = std::string("member \"") + member + "\": expected a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

bool ReadColor(const Json& object, const char* member, Engine::Color& out, std::string& error) {
    auto it = object.find(member);
    if (it == object.end())
        return true;
    // FromJson decides which notations are valid; its message is kept behind the member's name.
    auto color = Engine::Color::FromJson(*it);
    if (!color) {
        error = std::string("member \"") + member + "\": " + color.Error();
        return false;
    }
    out = color.Value();
    return true;
}

bool ReadStyle(const Json& json, ViewLayout::Style& style, std::string& error) {
    // find() on a non-object reports nothing found, so without this test a style given as 5 would
    // pass as one made of defaults.
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    return ReadString(json, "sprite", style.sprite, error) && ReadColor(json, "color", style.color, error) &&
           ReadColor(json, "textColor", style.textColor, error) &&
           ReadNumber(json, "spriteScale", style.spriteScale, error);
}

// An empty name passes because it means the default look. The layout's styles must already be
// complete when this is called.
bool KnownStyle(const ViewLayout& layout, const std::string& name, std::string& error) {
    if (name.empty() || layout.styles.contains(name))
        return true;
    error = "member \"style\": no style \"" + name + "\" in \"styles\"";
    return false;
}

bool ReadElement(const Json& json, const ViewLayout& layout, ViewLayout::Element& element,
                 std::string& error) {
    if (!ReadString(json, "text", element.text, error) ||
        !ReadString(json, "display", element.display, error) ||
        !ReadString(json, "style", element.style, error) || !ReadString(json, "icon", element.icon, error) ||
        !ReadNumber(json, "fontSize", element.fontSize, error) ||
        !ReadVec2(json, "anchor", element.anchor, error) || !ReadVec2(json, "size", element.size, error))
        return false;
    if (!element.display.empty() &&
        std::find(DisplayNames.begin(), DisplayNames.end(), element.display) == DisplayNames.end()) {
        error = "member \"display\": unknown display \"" + element.display + "\"";
        return false;
    }
    return KnownStyle(layout, element.style, error);
}

}  // namespace

std::span<const std::string_view> ViewLayout::Displays() {
    return DisplayNames;
}

const std::vector<ViewLayout::Element>& ViewLayout::ElementsOf(std::string_view view) const {
    // Static, so the reference returned for an unknown view stays valid after the call.
    static const std::vector<Element> none;
    const View* found = Find(view);
    return found != nullptr ? found->elements : none;
}

// With duplicate names the first entry wins. The pointer leads into `views`, so it holds only
// while that vector is neither changed nor destroyed.
const ViewLayout::View* ViewLayout::Find(std::string_view view) const {
    for (const View& entry : views)
        if (entry.view == view)
            return &entry;
    return nullptr;
}

const ViewLayout::Style& ViewLayout::StyleOf(std::string_view name) const {
    static const Style none;
    // The map's default comparison takes only std::string keys, hence the temporary. A name not
    // found gives a default Style: white text and, with alpha 0, no background.
    auto it = styles.find(std::string(name));
    return it != styles.end() ? it->second : none;
}

Engine::Result<ViewLayout> ViewLayout::FromText(std::string_view text, std::string_view source) {
    // The `false` turns exceptions off: malformed or empty text comes back as a discarded value,
    // which the test below reports.
    const Json json = Json::parse(text, nullptr, false);
    auto fail = [&](const std::string& what) {
        return Engine::Result<ViewLayout>::Failure(std::string(source) + ": " + what);
    };
    if (json.is_discarded() || !json.is_object())
        return fail("not a JSON object");
    ViewLayout layout;
    std::string error;
    if (!ReadVec2(json, "referenceResolution", layout.referenceResolution, error) ||
        !ReadNumber(json, "matchWidthOrHeight", layout.matchWidthOrHeight, error))
        return fail(error);
    // "styles" may be missing, but "views" must be present, though its array may be empty.
    if (auto styles = json.find("styles"); styles != json.end()) {
        if (!styles->is_object())
            return fail("member \"styles\": expected an object");
        for (const auto& [name, value] : styles->items()) {
            Style style;
            if (!ReadStyle(value, style, error))
                return fail("style \"" + name + "\": " + error);
            layout.styles[name] = style;
        }
    }
    auto views = json.find("views");
    if (views == json.end() || !views->is_array())
        return fail("member \"views\": expected an array");
    for (const Json& view : *views) {
        if (!view.is_object() || !view.contains("view") || !view["view"].is_string())
            return fail("member \"views\": each entry needs a \"view\" name");
        View entry;
        entry.view = view["view"].get<std::string>();
        const std::string where = "view \"" + entry.view + "\": ";
        if (!ReadString(view, "intro", entry.intro, error) || !ReadString(view, "veil", entry.veil, error))
            return fail(where + error);
        if (!entry.veil.empty() && !layout.styles.contains(entry.veil))
            return fail(where + "member \"veil\": no style \"" + entry.veil + "\" in \"styles\"");
        if (auto elements = view.find("elements"); elements != view.end()) {
            if (!elements->is_array())
                return fail(where + "member \"elements\": expected an array");
            for (const Json& element : *elements) {
                if (!element.is_object() || !element.contains("name") || !element["name"].is_string())
                    return fail(where + "each element needs a \"name\"");
                Element e;
                e.name = element["name"].get<std::string>();
                // Each level adds its own prefix, so a bad size reads: views.json: view "Splash":
                // element "Title": member "size": expected two numbers.
                if (!ReadElement(element, layout, e, error))
                    return fail(where + "element \"" + e.name + "\": " + error);
                entry.elements.push_back(std::move(e));
            }
        }
        if (auto idle = view.find("idle"); idle != view.end()) {
            if (!idle->is_array())
                return fail(where + "member \"idle\": expected an array");
            for (const Json& item : *idle) {
                Idle animation;
                // ReadString accepts an absent member, so the empty() tests are what make both
                // names compulsory. The fixed message replaces whatever ReadString put in `error`.
                if (!item.is_object() || !ReadString(item, "element", animation.element, error) ||
                    !ReadString(item, "clip", animation.clip, error) || animation.element.empty() ||
                    animation.clip.empty())
                    return fail(where + "member \"idle\": each entry needs an \"element\" and a \"clip\"");
                // Needs the view's elements already read, whatever the order of members in the
                // JSON. The clip name is not checked here, since clips live in the animations
                // file.
                const bool known = std::any_of(entry.elements.begin(), entry.elements.end(),
                                               [&](const Element& e) { return e.name == animation.element; });
                if (!known)
                    return fail(where + "member \"idle\": no element \"" + animation.element +
                                "\" in this view");
                entry.idle.push_back(std::move(animation));
            }
        }
        layout.views.push_back(std::move(entry));
    }
    return Engine::Result<ViewLayout>::Success(std::move(layout));
}

Engine::Result<ViewLayout> ViewLayout::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Engine::Result<ViewLayout>::Failure(file.string() + ": cannot be read");
    std::ostringstream text;
    // An empty file yields an empty string, which FromText then rejects as not a JSON object.
    text << in.rdbuf();
    return FromText(text.str(), file.string());
}
