#pragma once

#include "engine/core/Component.h"

namespace Engine::UI {
class RectTransform;
class Text;
}  // namespace Engine::UI

// Keeps an icon next to the text it stands for: a short text centred in a wide element would
// otherwise leave its icon stranded at the element's edge. Each frame the icon's right edge is set
// `gap` units (the icon parent's) left of where the label's first line starts; an empty label
// leaves it where it is.
class IconBesideText : public Engine::ComponentT<IconBesideText> {
public:
    IconBesideText(Engine::UI::Text* label, Engine::UI::RectTransform* icon, float gap)
        : _label(label), _icon(icon), _gap(gap) {}

    void Place();

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }

private:
    Engine::UI::Text* _label = nullptr;
    Engine::UI::RectTransform* _icon = nullptr;
    float _gap = 0.0f;
};
