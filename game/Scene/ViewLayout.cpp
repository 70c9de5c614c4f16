/*
 * Reads the screens' layout from JSON, checks it, and answers lookups of views, elements and
 * styles by name. FromFile loads the text and hands it to FromText, where one parse helper per
 * kind of object fills its part of the layout. The helpers share one JsonReader that carries any
 * failure, so a step may ignore a return value as long as Ok() is asked before the result is
 * handed out. Styles are read before views, because views and elements check their style names
 * against them. Lookups that find nothing give null or an empty default.
 */
#include "game/Scene/ViewLayout.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TextFile.h"
#include "game/Scene/DisplayRegistry.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

using Engine::JsonReader;
using Json = nlohmann::json;

// A member naming a key of `styles`; empty names none.
bool CheckStyle(JsonReader& reader, const ViewLayout& layout, const std::string& path,
                const std::string& name) {
    // Returns Ok() and not true, so that an earlier failure is passed on as false and no second
    // one is reported on top of it.
    if (!reader.Ok() || name.empty() || layout.styles.contains(name))
        return reader.Ok();
    return reader.Fail(path, fmt::format("no style \"{}\" in \"styles\"", name));
}

bool ParseStyle(JsonReader& reader, const Json& node, const std::string& path, ViewLayout::Style& out) {
    // The list and the reads below name the same members; a new member has to go into both.
    if (!reader.ExpectObject(node, path, {"sprite", "color", "textColor", "spriteScale"}))
        return false;
    reader.Read(node, path, "sprite", out.sprite);
    reader.Read(node, path, "color", out.color);
    reader.Read(node, path, "textColor", out.textColor);
    reader.Read(node, path, "spriteScale", out.spriteScale);
    // The reads are not checked one by one; this answers for all of them.
    return reader.Ok();
}

// Checks the display and style names here, at load. Icons, group and "beside" are taken as they
// come, and ViewBuilder copes with names it cannot find.
bool ParseElement(JsonReader& reader, const Json& node, const std::string& path, const ViewLayout& layout,
                  const DisplayRegistry& displays, ViewLayout::Element& out) {
    if (!reader.ExpectObject(node, path,
                             {"name", "text", "display", "style", "icon", "offIcon", "chosenIcon", "anchor",
                              "size", "fontSize", "group", "beside"}))
        return false;
    reader.Require(node, path, "name", out.name);
    reader.Read(node, path, "text", out.text);
    reader.Read(node, path, "display", out.display);
    reader.Read(node, path, "style", out.style);
    reader.Read(node, path, "icon", out.icon);
    reader.Read(node, path, "offIcon", out.offIcon);
    reader.Read(node, path, "chosenIcon", out.chosenIcon);
    reader.Read(node, path, "anchor", out.anchor);
    reader.Read(node, path, "size", out.size);
    reader.Read(node, path, "fontSize", out.fontSize);
    reader.Read(node, path, "group", out.group);
    reader.Read(node, path, "beside", out.beside);
    // The checks below judge the values, so they wait until the reads have succeeded.
    if (!reader.Ok())
        return false;
    // Require covers a missing name, this an empty one. ViewBuilder keys the built elements by
    // name and derives the names of their children from it.
    if (out.name.empty())
        return reader.Fail(JsonReader::Member(path, "name"), "must not be empty");
    // A misspelt display fails the whole layout here, before any view is built.
    if (!out.display.empty() && displays.Find(out.display) == nullptr)
        return reader.Fail(JsonReader::Member(path, "display"),
                           fmt::format("unknown display \"{}\"", out.display));
    return CheckStyle(reader, layout, JsonReader::Member(path, "style"), out.style);
}

// Needs the view's elements already parsed, as it searches them. The clip is only required to have
// a name; whether it exists is found out when the view is built.
bool ParseIdle(JsonReader& reader, const Json& node, const std::string& path, const ViewLayout::View& view,
               ViewLayout::Idle& out) {
    if (!reader.ExpectObject(node, path, {"element", "clip"}))
        return false;
    reader.Require(node, path, "element", out.element);
    reader.Require(node, path, "clip", out.clip);
    if (!reader.Ok())
        return false;
    if (out.clip.empty())
        return reader.Fail(JsonReader::Member(path, "clip"), "must not be empty");
    const bool known = std::any_of(view.elements.begin(), view.elements.end(),
                                   [&](const ViewLayout::Element& e) { return e.name == out.element; });
    if (!known)
        return reader.Fail(JsonReader::Member(path, "element"),
                           fmt::format("no element \"{}\" in this view", out.element));
    return true;
}

bool ParseView(JsonReader& reader, const Json& node, const std::string& path, const ViewLayout& layout,
               const DisplayRegistry& displays, ViewLayout::View& out) {
    if (!reader.ExpectObject(node, path, {"view", "elements", "intro", "idle", "veil"}))
        return false;
    reader.Require(node, path, "view", out.view);
    reader.Read(node, path, "intro", out.intro);
    reader.Read(node, path, "veil", out.veil);
    if (reader.Ok() && out.view.empty())
        return reader.Fail(JsonReader::Member(path, "view"), "must not be empty");
    // The result may be dropped: a failure stays in the reader and comes out in the return at the
    // end.
    CheckStyle(reader, layout, JsonReader::Member(path, "veil"), out.veil);
    // A view without "elements" is valid and simply stays empty.
    if (const Json* elements = JsonReader::Find(node, "elements"); elements != nullptr)
        reader.ParseArray(*elements, JsonReader::Member(path, "elements"), out.elements,
                          [&](const Json& element, const std::string& at, ViewLayout::Element& e) {
                              return ParseElement(reader, element, at, layout, displays, e);
                          });
    // Must follow the elements: read earlier, an idle entry would find no element in the view and
    // be refused.
    if (const Json* idle = JsonReader::Find(node, "idle"); idle != nullptr)
        reader.ParseArray(*idle, JsonReader::Member(path, "idle"), out.idle,
                          [&](const Json& item, const std::string& at, ViewLayout::Idle& animation) {
                              return ParseIdle(reader, item, at, out, animation);
                          });
    return reader.Ok();
}

}  // namespace

// An unknown view gives a static empty list, so callers can loop without a test. Otherwise the
// reference points into this layout and lasts no longer than it does.
const std::vector<ViewLayout::Element>& ViewLayout::ElementsOf(std::string_view view) const {
    static const std::vector<Element> none;
    const View* found = Find(view);
    return found != nullptr ? found->elements : none;
}

// The first view of that name wins. The pointer goes into the views vector, so it is good only
// while that vector is unchanged.
const ViewLayout::View* ViewLayout::Find(std::string_view view) const {
    for (const View& entry : views)
        if (entry.view == view)
            return &entry;
    return nullptr;
}

// An unknown name gives a static default Style and no error, which lets ViewBuilder ask for
// "button" or "label" in a layout that defines neither.
const ViewLayout::Style& ViewLayout::StyleOf(std::string_view name) const {
    static const Style none;
    auto it = styles.find(std::string(name));
    return it != styles.end() ? it->second : none;
}

// Checks display names against the built-in registry; the other overload takes the registry from
// the caller.
Engine::Result<ViewLayout> ViewLayout::FromText(std::string_view text, std::string_view source) {
    return FromText(text, source, BuiltInDisplays());
}

Engine::Result<ViewLayout> ViewLayout::FromText(std::string_view text, std::string_view source,
                                                const DisplayRegistry& displays) {
    auto document = Engine::ParseJsonDocument(text, source);
    // Text that is not valid JSON ends here; later failures concern the content and go through the
    // reader.
    if (!document)
        return Engine::Result<ViewLayout>::Failure(document.Error());
    const Json& root = document.Value();
    JsonReader reader{std::string(source)};
    ViewLayout layout;
    reader.ExpectObject(root, "",
                        {"referenceResolution", "matchWidthOrHeight", "minFontScale", "styles", "views"});
    reader.Read(root, "", "referenceResolution", layout.referenceResolution);
    reader.Read(root, "", "matchWidthOrHeight", layout.matchWidthOrHeight);
    reader.Read(root, "", "minFontScale", layout.minFontScale);
    // 0 is refused and 1 accepted, which means that labels do not shrink. Written as a negated
    // range, the test would refuse a NaN as well.
    if (reader.Ok() && !(layout.minFontScale > 0.0f && layout.minFontScale <= 1.0f))
        reader.Fail("minFontScale", "expected a share above 0 and at most 1");
    if (const Json* styles = JsonReader::Find(root, "styles"); styles != nullptr && reader.Ok()) {
        if (!styles->is_object())
            reader.Fail("styles", "expected an object");
        // Stops at the first style that fails. Each pass starts from a fresh Style, so members
        // left out do not carry over from the one before.
        for (auto it = styles->begin(); reader.Ok() && it != styles->end(); ++it) {
            Style style;
            if (ParseStyle(reader, it.value(), JsonReader::Member("styles", it.key()), style))
                layout.styles[it.key()] = style;
        }
    }
    // Unlike "styles", the views are mandatory, though the member is only required to be present.
    if (const Json* views = JsonReader::Find(root, "views"); views == nullptr)
        reader.Fail("views", "missing");
    else
        reader.ParseArray(*views, "views", layout.views,
                          [&](const Json& view, const std::string& at, View& entry) {
                              return ParseView(reader, view, at, layout, displays, entry);
                          });
    // The one place where the reader's state decides the outcome; a partly filled layout is
    // dropped with the failure.
    if (!reader.Ok())
        return Engine::Result<ViewLayout>::Failure(reader.Error());
    return Engine::Result<ViewLayout>::Success(std::move(layout));
}

Engine::Result<ViewLayout> ViewLayout::FromFile(const std::filesystem::path& file) {
    auto text = Engine::ReadTextFile(file);
    if (!text)
        return Engine::Result<ViewLayout>::Failure(text.Error());
    // The path, written with forward slashes, serves as the source name given to the parser and
    // the reader.
    return FromText(text.Value(), file.generic_string());
}
