// The displays written into the element's label: its term is their format.
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Flow/Screens/EndOfGameTimingBehaviours.h"
#include "game/Flow/Screens/ScoreDisplays.h"
#include "game/Flow/Screens/TMPCongratulationBehaviour.h"
#include "game/Flow/Screens/TMPLevelIndexBehaviour.h"
#include "game/Scene/BallCounterText.h"
#include "game/Scene/DisplayRegistry.h"
#include "game/Scene/Displays/DisplayEntries.h"
#include "game/Scene/ViewBuilder.h"

namespace {

// The label, kept inactive until its component has its stream.
Engine::GameObject& HeldLabel(const DisplaySite& site) {
    return site.builder.Held(site.label->GameObject());
}

// A text component whose format is the element's term.
template <typename T>
void AddFormatted(const DisplaySite& site, Engine::GameObject& label, T& component) {
    component.SetLocKey(site.element.text);
    site.builder.Inject(label, component);
}

void BuildScore(const DisplaySite& site, bool best) {
    Engine::GameObject& label = HeldLabel(site);
    AddFormatted(site, label, label.AddComponent<ArcadeScoreBehaviour>(best));
    if (best)
        return;
    if (auto pop = site.builder.Clip(ArcadeScoreAnimatorController::ScoreTrigger)) {
        auto& animation = site.object.AddComponent<Engine::Animation>();
        animation.AddClip(pop);
        site.builder.Inject(label, label.AddComponent<ArcadeScoreAnimatorController>(&animation));
    }
}

void BuildLevelCredits(const DisplaySite& site, bool doubled) {
    Engine::GameObject& label = HeldLabel(site);
    AddFormatted(site, label, label.AddComponent<CreditsGainOnLevelBehaviour>(doubled, 2.0f));
}

}  // namespace

namespace Displays {

DisplayEntry ScoreDisplay() {
    return {"score", false, [](const DisplaySite& site) { BuildScore(site, false); }};
}

DisplayEntry BestScoreDisplay() {
    return {"bestScore", false, [](const DisplaySite& site) { BuildScore(site, true); }};
}

DisplayEntry LevelNumberDisplay() {
    return {"levelNumber", false, [](const DisplaySite& site) {
                Engine::GameObject& label = HeldLabel(site);
                site.builder.Inject(label, label.AddComponent<Common::LevelDesign::TMPLevelIndexBehaviour>(
                                               site.element.text, 1));
            }};
}

DisplayEntry LevelCreditsDisplay() {
    return {"levelCredits", false, [](const DisplaySite& site) { BuildLevelCredits(site, false); }};
}

DisplayEntry LevelCreditsDoubledDisplay() {
    return {"levelCreditsDoubled", false, [](const DisplaySite& site) { BuildLevelCredits(site, true); }};
}

DisplayEntry CountdownDisplay() {
    return {"countdown", false, [](const DisplaySite& site) {
                Engine::GameObject& label = HeldLabel(site);
                AddFormatted(site, label, label.AddComponent<EndOfGameTimingTextBehaviour>());
            }};
}

// The term names one of several texts by number ("EndGame/Congrats{0}"); the victory title when
// the tables lack the drawn one.
DisplayEntry CongratulationDisplay() {
    return {"congratulation", false, [](const DisplaySite& site) {
                Engine::GameObject& label = HeldLabel(site);
                site.builder.Inject(label, label.AddComponent<Theme::Gameplay::TMPCongratulationBehaviour>(
                                               site.element.text, "EndGame/Victory", 1, 4));
            }};
}

// The balls left, mirrored from the runtime's counter and faded during a shot; it needs no stream.
DisplayEntry BallCounterDisplay() {
    return {"ballCounter", false, [](const DisplaySite& site) {
                auto& group = site.object.AddComponent<Engine::UI::CanvasGroup>();
                site.label->GameObject()
                    .AddComponent<BallCounterText>(site.builder.Assets().ballCounter, &group)
                    .Mirror();
            }};
}

}  // namespace Displays
