/*
 * Carries a theme change from the subscription to the element: Awake prepares the element and
 * subscribes, ChangeTheme turns the theme's entry into a value, and the variants' virtual setters
 * apply it. For colours, the alpha method and the transition are resolved here, with at most one
 * tween held in `_tween`. OnDestroy has to stop both the tween and the subscription, since each
 * calls back through `this`.
 */
#include "framework/Theme/Behaviours/ThemedBehaviour.h"

#include "di/TypeName.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Theme {

namespace Detail {

void ReportMissingEntry(const ThemeDefinition& theme, const char* listName, int index, std::size_t size) {
    Engine::Log::ErrorFormat("{0} has no {1} entry {2} (it has {3}): the element keeps its value",
                             theme.ToString(), listName, index, size);
}

void ReportMissingComponent(const Engine::GameObject& object, const std::type_info& component) {
    Engine::Log::ErrorFormat("The themed element {0} has no {1} to colour", object.Name(),
                             Di::TypeName(component));
}

}  // namespace Detail

void ThemedBehaviour::Awake() {
    // Must come before Begin, which can deliver the current theme at once: UseAwake needs the
    // alpha recorded before a theme overwrites the colour.
    OnCreated();
    _subscription.Begin([this](const ThemeDefinition& theme) { ChangeTheme(theme); });
}

void ThemedBehaviour::OnDestroy() {
    _subscription.End();
}

void ColorThemedBehaviour::OnCreated() {
    _originalAlpha = GetColor().a;
}

void ColorThemedBehaviour::OnDestroy() {
    _tween.Kill();
    ThemedBehaviour::OnDestroy();
}

void ColorThemedBehaviour::ChangeTheme(const ThemeDefinition& theme) {
    const Engine::Color* entry = ThemeEntry(theme.colors, _settings.colorIndex, theme, "colors");
    if (entry == nullptr)
        return;
    float alpha = entry->a;
    switch (_settings.alphaMethod) {
        case AlphaMethod::UseAwake:
            // With an entry alpha of 0.3 and a creation alpha of 0.8 the target gets 0.8, however
            // often the theme changes.
            alpha = _originalAlpha;
            break;
        case AlphaMethod::DontTouch:
            // In the middle of a Lerp this is the alpha the tween has reached so far.
            alpha = GetColor().a;
            break;
        case AlphaMethod::UseTheme:
            break;
        default:
            Engine::Log::ErrorFormat("Alpha method {0} is out of range: the theme's alpha is used",
                                     static_cast<std::int32_t>(_settings.alphaMethod));
            break;
    }
    const Engine::Color target{entry->r, entry->g, entry->b, alpha};
    switch (_settings.transition) {
        case Transition::Immediate:
            _tween.Kill();
            SetColor(target);
            return;
        case Transition::Lerp:
            // A change in the middle of a transition starts from where that one had got to.
            _tween.Kill();
            _tween = Engine::Tweens::ColorTo(
                GetTarget(), [this] { return GetColor(); }, [this](Engine::Color c) { SetColor(c); }, target,
                _settings.transitionDuration);
            return;
    }
    // Reached only by a value outside the enum, since both cases return.
    Engine::Log::ErrorFormat("Transition {0} is out of range: the colour is left as it is",
                             static_cast<std::int32_t>(_settings.transition));
}

void GradientThemedBehaviour::ChangeTheme(const ThemeDefinition& theme) {
    if (const Engine::Gradient* gradient = ThemeEntry(theme.gradients, _gradientIndex, theme, "gradients"))
        SetGradient(*gradient);
}

}  // namespace Theme
