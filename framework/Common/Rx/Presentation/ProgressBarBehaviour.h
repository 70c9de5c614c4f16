#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace Common::UI {

class ProgressBarPartBehavior;

// Shows a progress (0 to 1) on its parts: the current parts show it, the opposite parts its
// complement. A partial progress is mapped onto [min, max] visual progression, so the bar never
// looks empty or full before it is; 0 and 1 show as themselves.
class ProgressBarBehaviour : public Engine::ComponentT<ProgressBarBehaviour> {
public:
    struct Settings {
        float progression = 0.0f;           // 0..1
        float minVisualProgression = 0.0f;  // 0..1
        float maxVisualProgression = 1.0f;  // 0..1
        std::vector<ProgressBarPartBehavior*> currents;
        std::vector<ProgressBarPartBehavior*> opposites;
    };

    ProgressBarBehaviour() = default;
    explicit ProgressBarBehaviour(Settings settings) : _settings(std::move(settings)) {}

    float Progression() const { return _settings.progression; }
    // Stores and applies at once.
    void SetProgression(float progression);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override { ApplyProgression(); }

private:
    void ApplyProgression();

    Settings _settings;
};

}  // namespace Common::UI
