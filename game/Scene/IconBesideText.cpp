/*
 * Measures where the label's text begins and moves the icon sideways to end just before it. Each
 * call corrects the icon's present position by the remaining difference, so repeated calls settle
 * instead of drifting.
 */
#include "game/Scene/IconBesideText.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

void IconBesideText::Place() {
    if (_label == nullptr || _icon == nullptr)
        return;
    const Engine::UI::RectTransform* labelRect = _label->GetRectTransform();
    Engine::UI::RectTransform* parent = _icon->ParentRect();
    if (labelRect == nullptr || parent == nullptr)
        return;
    const Engine::UI::TextLayout& layout = _label->Layout();
    // The maximum stands for "no glyph found". The leftmost start among the non-empty lines
    // counts, so lines starting at -40 and -65 give -65.
    float left = std::numeric_limits<float>::max();
    for (const auto& line : layout.lines)
        if (line.glyphCount > 0)
            left = std::min(left, layout.glyphs[static_cast<std::size_t>(line.firstGlyph)].pen.x);
    if (left == std::numeric_limits<float>::max())
        return;
    // Both edges in the icon's parent, where its anchored position is measured.
    glm::vec2 textLeft;
    glm::vec2 iconRight;
    if (!parent->CanvasToLocal(labelRect->LocalToCanvas({left, 0.0f}), textLeft) ||
        !parent->CanvasToLocal(_icon->LocalToCanvas({_icon->GetRect().XMax(), 0.0f}), iconRight))
        return;
    // With the text at 100, a gap of 10 and the icon's right edge at 70, the shift is 20. The next
    // call then finds about 0, and the threshold keeps rounding noise from rewriting the position
    // each frame.
    const float shift = textLeft.x - _gap - iconRight.x;
    if (std::abs(shift) > 0.01f)
        _icon->SetAnchoredPosition(_icon->AnchoredPosition() + glm::vec2(shift, 0.0f));
}

// Without the remap a copy would keep moving the original's icon.
void IconBesideText::OnCloned(const Engine::CloneMap& map) {
    _label = map.Remap(_label);
    _icon = map.Remap(_icon);
}
