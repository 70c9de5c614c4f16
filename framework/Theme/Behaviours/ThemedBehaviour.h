#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Gradient.h"
#include "framework/Theme/Behaviours/ThemeSubscription.h"
#include "framework/Theme/IThemeChangedStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace Theme {

// An element of the scene that takes a value from the current theme. It is injected with the
// theme stream (Di::Container::Inject) and, once created, takes the current theme at once, then
// every change, until it is destroyed.
class ThemedBehaviour : public Engine::Component {
public:
    void InjectBase(std::shared_ptr<IThemeChangedStream> themeChangedStream) {
        _subscription.SetStream(std::move(themeChangedStream));
    }

    virtual void ChangeTheme(const ThemeDefinition& theme) = 0;

protected:
    ThemedBehaviour() = default;
    ThemedBehaviour(const ThemedBehaviour&) = default;

    // Runs once at creation, before the first theme arrives: the variants find their component.
    virtual void OnCreated() {}

    void Awake() override;
    void OnDestroy() override;

private:
    ThemeSubscription _subscription;
};

namespace Detail {
void ReportMissingEntry(const ThemeDefinition& theme, const char* listName, int index, std::size_t size);
void ReportMissingComponent(const Engine::GameObject& object, const std::type_info& component);
}  // namespace Detail

// The entry of a theme's list that an element asks for by index. An index beyond the list is an
// authoring error: it is logged, naming the theme and the list, and the element keeps its value.
template <typename List>
const typename List::value_type* ThemeEntry(const List& list, int index, const ThemeDefinition& theme,
                                            const char* listName) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        Detail::ReportMissingEntry(theme, listName, index, list.size());
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

// Which alpha a themed colour is applied with.
enum class AlphaMethod : std::int32_t {
    UseAwake = 0,   // the element's own alpha when it was created
    DontTouch = 1,  // the element's alpha at the moment of the change
    UseTheme = 2,   // the theme colour's alpha
};

// How a themed colour is applied.
enum class Transition : std::int32_t {
    Immediate = 0,  // at once
    Lerp = 1,       // tweened from the current colour
};

struct ColorThemeSettings {
    int colorIndex = 0;  // in the theme's colors
    AlphaMethod alphaMethod = AlphaMethod::UseAwake;
    Transition transition = Transition::Immediate;
    float transitionDuration = 0.5f;  // seconds, for Lerp
};

// An element whose colour is the theme's colour at its index, with its alpha method, applied at
// once or tweened.
class ColorThemedBehaviour : public ThemedBehaviour {
public:
    const ColorThemeSettings& Settings() const { return _settings; }
    float OriginalAlpha() const { return _originalAlpha; }

    void ChangeTheme(const ThemeDefinition& theme) override;

    virtual Engine::Color GetColor() const = 0;
    virtual void SetColor(const Engine::Color& color) = 0;
    // The object the colour tween belongs to (it ends with that object).
    virtual Engine::GameObject& GetTarget() = 0;

protected:
    explicit ColorThemedBehaviour(const ColorThemeSettings& settings) : _settings(settings) {}
    ColorThemedBehaviour(const ColorThemedBehaviour& other)
        : ThemedBehaviour(other), _settings(other._settings) {}

    // Records the creation alpha; variants that look up their target first call this after.
    void OnCreated() override;
    void OnDestroy() override;

private:
    ColorThemeSettings _settings;
    float _originalAlpha = 1.0f;
    Engine::Tween _tween;
};

// A colour element whose target is a component of type T on its own object, found at creation.
template <typename T>
class ComponentColorThemedBehaviour : public ColorThemedBehaviour {
public:
    T* Component() const { return _component; }

    Engine::GameObject& GetTarget() override {
        return _component != nullptr ? _component->GameObject() : this->GameObject();
    }

protected:
    using ColorThemedBehaviour::ColorThemedBehaviour;
    ComponentColorThemedBehaviour(const ComponentColorThemedBehaviour& other) : ColorThemedBehaviour(other) {}

    void OnCreated() override {
        _component = this->GameObject().template GetComponent<T>();
        if (_component == nullptr)
            Detail::ReportMissingComponent(this->GameObject(), typeid(T));
        ColorThemedBehaviour::OnCreated();
    }

private:
    T* _component = nullptr;
};

// A colour element whose target is given when it is made (a shared material, another object's
// trail); the target must outlive the element. The tween belongs to the element's own object.
template <typename T>
class SerializedColorThemedBehaviour : public ColorThemedBehaviour {
public:
    T* Component() const { return _component; }

    Engine::GameObject& GetTarget() override { return this->GameObject(); }

protected:
    SerializedColorThemedBehaviour(T* component, const ColorThemeSettings& settings)
        : ColorThemedBehaviour(settings), _component(component) {}
    SerializedColorThemedBehaviour(const SerializedColorThemedBehaviour&) = default;

    T* _component = nullptr;
};

// An element whose colour gradient is the theme's gradient at its index.
class GradientThemedBehaviour : public ThemedBehaviour {
public:
    int GradientIndex() const { return _gradientIndex; }

    void ChangeTheme(const ThemeDefinition& theme) override;

    virtual Engine::Gradient GetGradient() const = 0;
    virtual void SetGradient(const Engine::Gradient& gradient) = 0;

protected:
    explicit GradientThemedBehaviour(int gradientIndex) : _gradientIndex(gradientIndex) {}
    GradientThemedBehaviour(const GradientThemedBehaviour&) = default;

private:
    int _gradientIndex = 0;
};

}  // namespace Theme
