/*
 * Fits the built views to the device's screen: each eligible view first gets the ratio corrector,
 * then its elements near the top or bottom edge get a safe area component that works with the
 * view's scaler.
 */
#include "game/Scene/ScreenAdaptationScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/Common/UI/ScreenAdaptation/HighRatioScreenCorrector.h"
#include "framework/Common/UI/ScreenAdaptation/SafeArea.h"
#include "game/Scene/ViewBuilder.h"

void ScreenAdaptationScene::Install(const std::vector<BuiltView>& views) {
    for (const BuiltView& view : views) {
        if (view.id < 0 || view.root == nullptr)
            continue;
        auto* scaler = view.root->GetComponent<Engine::UI::CanvasScaler>();
        if (scaler == nullptr)
            continue;
        // Corrects as it is enabled, that is now: the safe areas below convert with the
        // corrected reference height.
        view.root->AddComponent<Common::UI::HighRatioScreenCorrectorBehaviour>(
            Common::UI::HighRatioScreenCorrectorConfig{}, true);
        // An element anchored at 0.8 is moved on the board, where the band starts at 0.75, but
        // stays put on another view, where it starts at 0.9.
        const float top = view.name == "Gameboard" ? BoardTopBand : TopBand;
        for (const auto& [name, element] : view.elements) {
            const auto* rect = element->GetComponent<Engine::UI::RectTransform>();
            if (rect == nullptr)
                continue;
            // The lower anchor alone decides: an element stretched from 0 to 1 counts as a bottom
            // one.
            const float anchor = rect->AnchorMin().y;
            if (anchor >= top)
                element->AddComponent<Common::UI::SafeAreaTopAdd>(scaler);
            else if (anchor <= BottomBand)
                element->AddComponent<Common::UI::SafeAreaBottomAdd>(scaler);
        }
    }
}
