#pragma once

#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <string>
#include <utility>

namespace Engine {

// Draws the object's MeshFilter mesh with a named material, plus this object's own overrides of
// the material's values. State only: the render backend reads it when it draws.
class MeshRenderer : public ComponentT<MeshRenderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string material) : _material(std::move(material)) {}

    const std::string& Material() const { return _material; }
    void SetMaterial(std::string material) { _material = std::move(material); }

    // Copies the object's overrides into `block` (an empty block when there are none). The usual
    // edit is read, set one value, write back.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _propertyBlock; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return _propertyBlock; }
    bool HasPropertyBlock() const { return !_propertyBlock.IsEmpty(); }

private:
    std::string _material;
    MaterialPropertyBlock _propertyBlock;
};

}  // namespace Engine
