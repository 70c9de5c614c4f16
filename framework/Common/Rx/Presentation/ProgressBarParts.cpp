/*
 * Each part passes its progress to the component that Target() finds on its own object, and does
 * nothing when there is none.
 */
#include "framework/Common/Rx/Presentation/ProgressBarParts.h"

namespace Common::UI {

namespace {

void ApplyFill(Engine::UI::Image* image, float progression) {
    if (image == nullptr)
        return;
    image->SetEnabled(progression > 0.0f);
    image->SetFillAmount(progression);
}

}  // namespace

void FilledProgressBarPartBehavior::Apply(float progression) {
    ApplyFill(Target(), progression);
}

void FilledSlicedProgressBarPartBehaviour::Apply(float progression) {
    ApplyFill(Target(), progression);
}

void RectTransformAnchorMaxProgressBarPartBehavior::Apply(float progression) {
    // Each call also sets the maximum y anchor to 1, replacing whatever it was.
    if (auto* rect = Target(); rect != nullptr)
        rect->SetAnchorMax({progression, 1.0f});
}

}  // namespace Common::UI
