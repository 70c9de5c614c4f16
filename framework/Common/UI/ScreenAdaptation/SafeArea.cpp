/*
 * Shifts or shrinks interface elements by the safe area's insets. Awake passes the engine's safe
 * area to the derived class, which takes its inset in pixels, converts it to canvas units and
 * changes its RectTransform. The changes are relative to the current layout, so applying them
 * twice moves the element twice.
 */
#include "framework/Common/UI/ScreenAdaptation/SafeArea.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Common::UI {

float SafeAreaBase::BottomInset(const Engine::Rect& safeArea) {
    return safeArea.y;
}

// The rectangle's y counts from the bottom: y 34 and height 2322 on a 2400 screen leave 2400 -
// 2356 = 44 at the top.
float SafeAreaBase::TopInset(const Engine::Rect& safeArea, float screenHeight) {
    return screenHeight - std::round(safeArea.y + safeArea.height);
}

void SafeAreaBase::Awake() {
    if (canvasScaler != nullptr)
        ApplySafeArea(Engine::Screen::SafeArea());
}

// The copied component still holds the source's scaler pointer, so it is passed through the clone
// map.
void SafeAreaBase::OnCloned(const Engine::CloneMap& map) {
    canvasScaler = map.Remap(canvasScaler);
}

float SafeAreaBase::UnitsPerPixel() const {
    if (canvasScaler == nullptr)
        return 0.0f;
    // A reference height of 1920 on a 2400 pixel screen gives 0.8, so an inset of 50 pixels is 40
    // units.
    return canvasScaler->ReferenceResolution().y / static_cast<float>(Engine::Screen::Height());
}

void SafeAreaBottomAdd::ApplySafeArea(const Engine::Rect& safeArea) {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    const float b = BottomInset(safeArea);
    if (rect == nullptr || canvasScaler == nullptr || b <= 0.0f)
        return;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(0.0f, b * UnitsPerPixel()));
}

void SafeAreaBottomReduce::ApplySafeArea(const Engine::Rect& safeArea) {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    const float b = BottomInset(safeArea);
    if (rect == nullptr || canvasScaler == nullptr || b <= 0.0f)
        return;
    rect->SetOffsetMin(rect->OffsetMin() + glm::vec2(0.0f, b * UnitsPerPixel()));
}

void SafeAreaTopAdd::ApplySafeArea(const Engine::Rect& safeArea) {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    const float t = TopInset(safeArea, static_cast<float>(Engine::Screen::Height()));
    if (rect == nullptr || canvasScaler == nullptr || t <= 0.0f)
        return;
    const float units =
        canvasScaler->ReferenceResolution().y * t / static_cast<float>(Engine::Screen::Height());
    // At 0.8 units per pixel, 44 pixels are 35.2 units, and a margin of 10 leaves a move of 25.2
    // down. A margin larger than the inset moves the element up, but without a top inset the
    // margin has no effect.
    rect->SetAnchoredPosition(rect->AnchoredPosition() -
                              glm::vec2(0.0f, units - static_cast<float>(marginReducer)));
}

void SafeAreaTopReduce::ApplySafeArea(const Engine::Rect& safeArea) {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    const float t = TopInset(safeArea, static_cast<float>(Engine::Screen::Height()));
    if (rect == nullptr || canvasScaler == nullptr || t <= 0.0f)
        return;
    // Only the upper offset changes, so the bottom edge stays in place.
    rect->SetOffsetMax(rect->OffsetMax() - glm::vec2(0.0f, t * UnitsPerPixel()));
}

}  // namespace Common::UI
