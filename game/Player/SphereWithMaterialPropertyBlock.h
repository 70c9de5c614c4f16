#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {
class MeshRenderer;
}

// Pulses the material colour "_Color" of the object's renderer between two colours, following a
// sine of the game time.
class SphereWithMaterialPropertyBlock : public Engine::ComponentT<SphereWithMaterialPropertyBlock> {
public:
    static constexpr const char* ColorProperty = "_Color";

    SphereWithMaterialPropertyBlock(const Engine::Color& color1, const Engine::Color& color2,
                                    float speed = 1.0f, float offset = 0.0f)
        : Color1(color1), Color2(color2), Speed(speed), Offset(offset) {}

    Engine::Color Color1;
    Engine::Color Color2;
    float Speed = 1.0f;   // radians of the pulse per second
    float Offset = 0.0f;  // radians

protected:
    void Awake() override;
    void Update() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::Update; }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::MeshRenderer* _renderer = nullptr;
    Engine::MaterialPropertyBlock _propertyBlock;
};
