#include "game/Scene/ViewLayout.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using Json = nlohmann::json;

// A member of two numbers, or the fallback when absent.
bool ReadVec2(const Json& object, const char* member, glm::vec2& out, std::string& error) {
    auto it = object.find(member);
    if (it == object.end())
        return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        error = std::string("member \"") + member + "\": expected two numbers";
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

}  // namespace

const std::vector<ViewLayout::Element>& ViewLayout::ElementsOf(std::string_view view) const {
    static const std::vector<Element> none;
    for (const View& entry : views)
        if (entry.view == view)
            return entry.elements;
    return none;
}

Engine::Result<ViewLayout> ViewLayout::FromText(std::string_view text, std::string_view source) {
    const Json json = Json::parse(text, nullptr, false);
    auto fail = [&](const std::string& what) {
        return Engine::Result<ViewLayout>::Failure(std::string(source) + ": " + what);
    };
    if (json.is_discarded() || !json.is_object())
        return fail("not a JSON object");
    ViewLayout layout;
    std::string error;
    if (!ReadVec2(json, "referenceResolution", layout.referenceResolution, error))
        return fail(error);
    if (auto it = json.find("matchWidthOrHeight"); it != json.end()) {
        if (!it->is_number())
            return fail("member \"matchWidthOrHeight\": expected a number");
        layout.matchWidthOrHeight = it->get<float>();
    }
    auto views = json.find("views");
    if (views == json.end() || !views->is_array())
        return fail("member \"views\": expected an array");
    for (const Json& view : *views) {
        if (!view.is_object() || !view.contains("view") || !view["view"].is_string())
            return fail("member \"views\": each entry needs a \"view\" name");
        View entry;
        entry.view = view["view"].get<std::string>();
        if (auto elements = view.find("elements"); elements != view.end()) {
            if (!elements->is_array())
                return fail("view \"" + entry.view + "\": member \"elements\": expected an array");
            for (const Json& element : *elements) {
                if (!element.is_object() || !element.contains("name") || !element["name"].is_string())
                    return fail("view \"" + entry.view + "\": each element needs a \"name\"");
                Element e;
                e.name = element["name"].get<std::string>();
                if (auto t = element.find("text"); t != element.end() && t->is_string())
                    e.text = t->get<std::string>();
                if (auto f = element.find("fontSize"); f != element.end() && f->is_number())
                    e.fontSize = f->get<float>();
                if (!ReadVec2(element, "anchor", e.anchor, error) ||
                    !ReadVec2(element, "size", e.size, error))
                    return fail("view \"" + entry.view + "\", element \"" + e.name + "\": " + error);
                entry.elements.push_back(std::move(e));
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
    text << in.rdbuf();
    return FromText(text.str(), file.string());
}
