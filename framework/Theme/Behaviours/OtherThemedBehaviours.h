#pragma once

#include "framework/Theme/Behaviours/ThemeSubscription.h"
#include "framework/Theme/Behaviours/ThemedBehaviour.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Engine {
class ParticleEmitter;
class TrailRenderer;
namespace UI {
class Image;
struct Sprite;
}  // namespace UI
}  // namespace Engine

namespace Theme {

// The colour gradient of the trail renderer on the same object, found at creation.
class TrailGradientThemedBehaviour : public GradientThemedBehaviour {
public:
    explicit TrailGradientThemedBehaviour(int gradientIndex = 0) : GradientThemedBehaviour(gradientIndex) {}
    std::unique_ptr<Engine::Component> Clone() const override;

    Engine::TrailRenderer* Trail() const { return _trail; }
    Engine::Gradient GetGradient() const override;
    void SetGradient(const Engine::Gradient& gradient) override;

protected:
    void OnCreated() override;

private:
    Engine::TrailRenderer* _trail = nullptr;
};

// Finds a sprite of the interface atlases by name (null when there is none).
using SpriteLookup = std::function<std::shared_ptr<const Engine::UI::Sprite>(std::string_view name)>;

// The sprite of an image: the theme's sprite at the index, looked up by name. A name the atlases
// do not know is logged and the image keeps its sprite. The image must outlive the element.
class SpriteThemedBehaviour : public ThemedBehaviour {
public:
    SpriteThemedBehaviour(int spriteIndex, Engine::UI::Image* image, SpriteLookup lookup)
        : _spriteIndex(spriteIndex), _image(image), _lookup(std::move(lookup)) {}
    std::unique_ptr<Engine::Component> Clone() const override;

    void ChangeTheme(const ThemeDefinition& theme) override;

private:
    int _spriteIndex = 0;
    Engine::UI::Image* _image = nullptr;
    SpriteLookup _lookup;
};

// The start colour setting of the particle emitter on the same object (one colour, a gradient or
// a random pick between two), replaced by the theme's particle colour at the index.
class ParticlesMinMaxGradientThemedBehaviour : public Engine::Component {
public:
    explicit ParticlesMinMaxGradientThemedBehaviour(int colorIndex = 0) : _colorIndex(colorIndex) {}
    std::unique_ptr<Engine::Component> Clone() const override;

    void InjectBase(std::shared_ptr<IThemeChangedStream> themeChangedStream) {
        _subscription.SetStream(std::move(themeChangedStream));
    }

    int ColorIndex() const { return _colorIndex; }
    void ChangeTheme(const ThemeDefinition& theme);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _colorIndex = 0;
    Engine::ParticleEmitter* _emitter = nullptr;
    ThemeSubscription _subscription;
};

}  // namespace Theme
