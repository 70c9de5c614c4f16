#pragma once

#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/backend/Material.h"
#include "engine/ui/Graphic.h"
#include "framework/Theme/Behaviours/ThemedBehaviour.h"

#include <memory>
#include <string>

namespace Theme {

// The camera's background colour; with applyFog the scene's fog colour follows it.
class CameraColorThemedBehaviour : public ComponentColorThemedBehaviour<Engine::Camera> {
public:
    explicit CameraColorThemedBehaviour(const ColorThemeSettings& settings = {}, bool applyFog = false)
        : ComponentColorThemedBehaviour(settings), _applyFog(applyFog) {}
    std::unique_ptr<Engine::Component> Clone() const override;

    bool ApplyFog() const { return _applyFog; }
    Engine::Color GetColor() const override;
    void SetColor(const Engine::Color& color) override;

private:
    bool _applyFog = false;
};

// The colour of an interface graphic (image or text) on the same object.
class GraphicColorThemedBehaviour : public ComponentColorThemedBehaviour<Engine::UI::Graphic> {
public:
    explicit GraphicColorThemedBehaviour(const ColorThemeSettings& settings = {})
        : ComponentColorThemedBehaviour(settings) {}
    std::unique_ptr<Engine::Component> Clone() const override;

    Engine::Color GetColor() const override;
    void SetColor(const Engine::Color& color) override;
};

// The start colour of the particle emitter on the same object, read and written as one colour.
class ParticlesColorThemedBehaviour : public ComponentColorThemedBehaviour<Engine::ParticleEmitter> {
public:
    explicit ParticlesColorThemedBehaviour(const ColorThemeSettings& settings = {})
        : ComponentColorThemedBehaviour(settings) {}
    std::unique_ptr<Engine::Component> Clone() const override;

    Engine::Color GetColor() const override;
    void SetColor(const Engine::Color& color) override;
};

// A colour property of a material ("_Color", "_TouchedColor" or a name of the content's own),
// which recolours every object drawn with it. The material must outlive the element.
class MaterialColorThemedBehaviour : public SerializedColorThemedBehaviour<Engine::Material> {
public:
    MaterialColorThemedBehaviour(Engine::Material* material, std::string propertyName,
                                 const ColorThemeSettings& settings = {})
        : SerializedColorThemedBehaviour(material, settings), _propertyName(std::move(propertyName)) {}
    std::unique_ptr<Engine::Component> Clone() const override;

    const std::string& PropertyName() const { return _propertyName; }
    Engine::Color GetColor() const override;
    void SetColor(const Engine::Color& color) override;

protected:
    // Looks the property up once: the material's own colours are reached directly.
    void OnCreated() override;

private:
    std::string _propertyName;
    Engine::Color Engine::Material::*_slot = nullptr;  // null: a property of the content's own
};

// As MaterialColorThemedBehaviour, but every colour written gets the alpha `alpha`.
class MaterialColorOverrideAlphaThemedBehaviour : public MaterialColorThemedBehaviour {
public:
    MaterialColorOverrideAlphaThemedBehaviour(Engine::Material* material, std::string propertyName,
                                              float alpha, const ColorThemeSettings& settings = {})
        : MaterialColorThemedBehaviour(material, std::move(propertyName), settings), _alpha(alpha) {}
    std::unique_ptr<Engine::Component> Clone() const override;

    float Alpha() const { return _alpha; }
    void SetColor(const Engine::Color& color) override;

private:
    float _alpha = 1.0f;
};

// A trail's colour: read as its start colour; written as start and end colours that keep the
// trail's own start and end alphas.
class TrailColorThemedBehaviour : public SerializedColorThemedBehaviour<Engine::TrailRenderer> {
public:
    explicit TrailColorThemedBehaviour(Engine::TrailRenderer* trail, const ColorThemeSettings& settings = {})
        : SerializedColorThemedBehaviour(trail, settings) {}
    std::unique_ptr<Engine::Component> Clone() const override;

    Engine::Color GetColor() const override;
    void SetColor(const Engine::Color& color) override;
};

}  // namespace Theme
