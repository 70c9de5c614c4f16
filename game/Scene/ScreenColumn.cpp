/*
 * Keeps a panel in a centred column of the reference width on screens wider than the reference
 * shape, and lets it fill the canvas on others.
 */
#include "game/Scene/ScreenColumn.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

// With a 9 by 16 reference, a 10 by 16 screen gives 160 against 144.144 and is wide, while 9 by 16
// gives 144 and is not.
bool ScreenColumn::IsWide(glm::vec2 screen, glm::vec2 reference) {
    // Cross-multiplied, so that a screen of exactly the reference shape is not wide.
    return screen.y > 0.0f && reference.y > 0.0f && screen.x * reference.y > reference.x * screen.y * 1.001f;
}

void ScreenColumn::Apply() {
    auto* scaler = GetComponent<Engine::UI::CanvasScaler>();
    if (scaler == nullptr || _panel == nullptr)
        return;
    const glm::vec2 screen{static_cast<float>(Engine::Screen::Width()),
                           static_cast<float>(Engine::Screen::Height())};
    const glm::vec2 reference = scaler->ReferenceResolution();
    if (IsWide(screen, reference)) {
        scaler->SetMatchWidthOrHeight(1.0f);
        _panel->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
        _panel->SetSizeDelta({reference.x, 0.0f});
    } else {
        scaler->SetMatchWidthOrHeight(_match);
        _panel->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        _panel->SetSizeDelta({0.0f, 0.0f});
    }
}

void ScreenColumn::OnCloned(const Engine::CloneMap& map) {
    // Points the clone at its own copy of the panel instead of the original's.
    _panel = map.Remap(_panel);
}
