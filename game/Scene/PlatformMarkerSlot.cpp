/*
 * Shows or hides one marker place as level progress arrives and keeps the shown places centred.
 */
#include "game/Scene/PlatformMarkerSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

float PlatformMarkerSlot::OffsetOf(int index, int count, float spacing) {
    // With 3 places 68 units apart the middle index is 1, giving offsets -68, 0 and 68; a single
    // place sits at 0.
    return (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * spacing;
}

void PlatformMarkerSlot::Init(std::shared_ptr<ILevelProgressStream> levelProgressStream) {
    SetObservable(Rx::AsObservable(levelProgressStream).Do([this](const LevelProgressData& data) {
        const bool shown = _index < data.nbPlatform;
        if (shown) {
            if (auto* rect = GetComponent<Engine::UI::RectTransform>())
                rect->SetAnchoredPosition({OffsetOf(_index, data.nbPlatform, _spacing), 0.0f});
        }
        if (GameObject().ActiveSelf() != shown)
            GameObject().SetActive(shown);
    }));
}
