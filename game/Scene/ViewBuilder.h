#pragma once

#include "di/Container.h"
#include "framework/Common/Anim/AnimationData.h"
#include "game/Scene/DisplayRegistry.h"
#include "game/Scene/ViewLayout.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
class GameObject;
class Scene;
class TextLabel;
}  // namespace Engine
namespace Engine::UI {
class Canvas;
class Font;
class Image;
class SpriteAtlas;
class Text;
}  // namespace Engine::UI

class EventLauncherController;

// What the screens are drawn with besides the layout.
struct ViewAssets {
    std::shared_ptr<const Engine::UI::SpriteAtlas> panels;            // backgrounds; none: plain colours
    std::shared_ptr<const Engine::UI::SpriteAtlas> icons;             // icons beside labels; none: no icons
    std::vector<std::shared_ptr<const Engine::AnimationClip>> clips;  // intros, idles, the score pop
    const Engine::TextLabel* ballCounter = nullptr;                   // the runtime's ball counter
    EventLauncherController* launcher = nullptr;                      // the board's launcher (aim hint)
};

// One view's objects as built.
struct BuiltView {
    std::string name;
    int id = -1;  // the view manager's id of the view
    Engine::GameObject* root = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    std::map<std::string, Engine::GameObject*> elements;
    std::map<std::string, Engine::GameObject*> groups;  // the parents of grouped elements, by group
    std::vector<Common::AnimationData> intro;           // played on each entry
    std::vector<Common::AnimationData> idle;            // looped after the intro
};

// Builds the views of the layout in a scene: a canvas per view with its veil and a panel holding
// the elements, each with its look (style, icon, localised label), the component its "display"
// names (an entry of `displays`) and its animations. The components that show streams stay
// inactive until InjectDisplays hands them their streams.
class ViewBuilder {
public:
    ViewBuilder(Engine::Scene& scene, const ViewLayout& layout, ViewAssets assets,
                const DisplayRegistry& displays = BuiltInDisplays());
    ~ViewBuilder();
    ViewBuilder(const ViewBuilder&) = delete;
    ViewBuilder& operator=(const ViewBuilder&) = delete;

    BuiltView Build(const std::string& view);

    // Injects every stream-bound component built so far from `container`, then activates them.
    // Components whose injection fails stay inactive (the container logged why).
    void InjectDisplays(Di::Container& container);

    // The clip of that name; null when the animations file has none.
    std::shared_ptr<const Engine::AnimationClip> Clip(const std::string& name) const;

    // What displays build with.
    const ViewLayout& Layout() const { return _layout; }
    const ViewAssets& Assets() const { return _assets; }
    // The face of the labels.
    static std::shared_ptr<const Engine::UI::Font> LabelFont();
    // Deactivates `object` until InjectDisplays; returns it.
    Engine::GameObject& Held(Engine::GameObject& object);
    // `component` is injected by InjectDisplays, and `holder` activated once all of its are.
    template <typename T>
    void Inject(Engine::GameObject& holder, T& component) {
        T* target = &component;
        _pending.push_back(
            {&holder, [target](Di::Container& container) { return container.Inject(*target); }});
    }

    // How many markers the progress bar holds at most: platforms beyond are not shown.
    static constexpr int MaxPlatformMarkers = 8;
    // The style of a toggle's background while it is off.
    static constexpr const char* ToggleOffStyle = "toggleOff";

private:
    struct Pending {
        Engine::GameObject* holder = nullptr;  // kept inactive until injected
        std::function<bool(Di::Container&)> inject;
    };

    void BuildElement(BuiltView& built, Engine::GameObject& panel, const ViewLayout::Element& element);
    // Keeps the built `element` left of the text of the element it is `beside`.
    void KeepBeside(BuiltView& built, const ViewLayout::Element& element);
    Engine::UI::Text& AddLabel(Engine::GameObject& object, const ViewLayout::Element& element,
                               const ViewLayout::Style& style);
    // The style's background on `object`; null when the style has none.
    Engine::UI::Image* AddBackground(Engine::GameObject& object, const ViewLayout::Style& style) const;
    // An icons atlas sprite on a child of `object` at its left (or right) end, sized for an
    // element `height` tall; null when the atlas has no such sprite.
    Engine::UI::Image* AddIcon(Engine::GameObject& object, const std::string& name, const std::string& sprite,
                               float height, bool right) const;
    void AddDisplay(Engine::GameObject& object, Engine::UI::Text* label, const ViewLayout::Element& element);
    // The entry of the element's display; null when it names none.
    const DisplayEntry* DisplayOf(const ViewLayout::Element& element) const;

    Engine::Scene& _scene;
    const ViewLayout& _layout;
    ViewAssets _assets;
    const DisplayRegistry& _displays;
    std::vector<Pending> _pending;
};
