#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace Engine::UI {

// A sprite (or a plain colour) drawn over the element's rectangle.
class Image : public Graphic {
public:
    enum class Type {
        Simple,        // the sprite stretched over the rectangle
        Sliced,        // nine-sliced: the borders keep their size, the middle stretches
        Filled,        // only FillAmount of it, along FillMethod
        FilledSliced,  // nine-sliced, then cut along one axis (horizontal or vertical fill)
    };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins per method (the numbers are what FillOrigin holds).
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Image() = default;
    Image(const Image&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

    const std::shared_ptr<const UI::Sprite>& Sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const UI::Sprite> sprite) { _sprite = std::move(sprite); }
    Type ImageType() const { return _type; }
    void SetImageType(Type type) { _type = type; }
    FillMethod Method() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill) { _fillCenter = fill; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) { _pixelsPerUnitMultiplier = value; }

    // Sprite pixels per canvas unit.
    float PixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) const override;
    std::shared_ptr<const UiTexture> MainTexture() const override;

private:
    std::shared_ptr<const UI::Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;  // 0..1
    bool _fillClockwise = true;
    bool _fillCenter = true;
    bool _preserveAspect = false;
    float _pixelsPerUnitMultiplier = 1.0f;
};

}  // namespace Engine::UI
