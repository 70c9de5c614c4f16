#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace Engine::UI {

// How a canvas maps its units onto screen pixels. Sits on the canvas's object.
class CanvasScaler : public ComponentT<CanvasScaler> {
public:
    enum class ScaleMode {
        ConstantPixelSize,    // one canvas unit is `ScaleFactor` pixels
        ScaleWithScreenSize,  // the reference resolution is stretched onto the screen
    };

    CanvasScaler() = default;

    ScaleMode UiScaleMode() const { return _scaleMode; }
    void SetUiScaleMode(ScaleMode mode) { _scaleMode = mode; }
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const glm::vec2& resolution) { _referenceResolution = resolution; }
    // 0 matches the width, 1 the height, in between a logarithmic blend of both.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }

    // Pixels per canvas unit on a screen of this size (pixels). Never 0 or negative: a degenerate
    // screen or reference falls back to 1.
    float ComputeScaleFactor(const glm::vec2& screenSize) const;

private:
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 _referenceResolution{800.0f, 600.0f};  // canvas units
    float _matchWidthOrHeight = 0.0f;                // 0..1
    float _scaleFactor = 1.0f;                       // pixels per unit, ConstantPixelSize only
    float _referencePixelsPerUnit = 100.0f;          // sprite pixels per canvas unit × 100
};

}  // namespace Engine::UI
