/*
 * Blends two colours by a sine of the game time and writes the result as a property override each
 * frame; without a renderer it does nothing.
 */
#include "game/Player/SphereWithMaterialPropertyBlock.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

void SphereWithMaterialPropertyBlock::Awake() {
    _renderer = GetComponent<Engine::MeshRenderer>();
    _propertyBlock = Engine::MaterialPropertyBlock();
}

void SphereWithMaterialPropertyBlock::Update() {
    if (_renderer == nullptr)
        return;
    // Computed in double so the phase stays precise as the game time grows.
    const double phase = Engine::Time::GameTime() * static_cast<double>(Speed) + static_cast<double>(Offset);
    // Maps the sine from -1..1 to 0..1: a sine of 0 gives 0.5, an even mix.
    const float t = static_cast<float>((std::sin(phase) + 1.0) * 0.5);
    _renderer->GetPropertyBlock(_propertyBlock);
    _propertyBlock.SetColor(ColorProperty, Engine::Color::Lerp(Color1, Color2, t));
    _renderer->SetPropertyBlock(_propertyBlock);
}

void SphereWithMaterialPropertyBlock::OnCloned(const Engine::CloneMap& map) {
    _renderer = map.Remap(_renderer);
}
