#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Common/Rx/Presentation/ProgressBarPartBehavior.h"

namespace Common::UI {

// An image with a fill amount: shown only above 0, filled to the progress.
class FilledProgressBarPartBehavior : public ComponentProgressBarPartBehavior<Engine::UI::Image> {
public:
    FilledProgressBarPartBehavior() = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<FilledProgressBarPartBehavior>(*this);
    }
    void Apply(float progression) override;
};

// A nine-sliced image filling along its length (Image::Type::FilledSliced): shown only above 0,
// filled to the progress.
class FilledSlicedProgressBarPartBehaviour : public ComponentProgressBarPartBehavior<Engine::UI::Image> {
public:
    FilledSlicedProgressBarPartBehaviour() = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<FilledSlicedProgressBarPartBehaviour>(*this);
    }
    void Apply(float progression) override;
};

// A screen element stretched from its minimum anchor to the share `progression` of its parent's
// width: its maximum anchor becomes (progression, 1).
class RectTransformAnchorMaxProgressBarPartBehavior
    : public ComponentProgressBarPartBehavior<Engine::UI::RectTransform> {
public:
    RectTransformAnchorMaxProgressBarPartBehavior() = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<RectTransformAnchorMaxProgressBarPartBehavior>(*this);
    }
    void Apply(float progression) override;
};

}  // namespace Common::UI
