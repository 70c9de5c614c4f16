#pragma once

#include "framework/Common/Config/ApplicationConfig.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine::UI {
class Image;
}

// The player's answer on the consent panel.
enum class ConsentAnswer { Accept, Refuse, Close };

const char* ToString(ConsentAnswer answer);

// What the loading sequence drives on its screen: the input receiver, the intro clip, the consent
// panel with its buttons and the progress image.
class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    // The loading screen's input receiver.
    virtual void SetInputEnabled(bool enabled) = 0;
    // Starts the intro clip; false when the screen has none.
    virtual bool PlayIntro() = 0;
    virtual bool IntroPlaying() const = 0;
    // Whether the consent panel has an animation player (without one it is never shown).
    virtual bool HasConsentAnimation() const = 0;
    // Shows the consent panel and starts its animation.
    virtual void PlayConsent() = 0;
    virtual bool ConsentPlaying() const = 0;
    // The first button pressed on the consent panel since it showed, once; none: no press yet.
    virtual std::optional<ConsentAnswer> TakeConsentAnswer() = 0;
    virtual void HideConsent() = 0;
    // The progress bar; null when the screen has none.
    virtual Engine::UI::Image* Progression() = 0;
};

// One piece of the game scene's construction; false: the scene cannot be built (already logged).
using LoadingStage = std::function<bool()>;

struct LoadGameSettings {
    const Common::ApplicationConfig* applicationConfig = nullptr;
    // The frame rate asked for at start.
    std::function<void(int)> requestFrameRate;
    // Starts the attribution service.
    std::function<void()> startAttribution;
    // Whether consent must be asked (GDPR::ShouldShow).
    std::function<bool()> shouldAskConsent;
    // Records the answer (GDPR::SetAccepted).
    std::function<void(bool accepted, bool closed)> setAccepted;
    // Asks for the notification permission.
    std::function<void()> askForNotification;
    // Told each answer given on the panel, after it is recorded.
    std::function<void(ConsentAnswer answer, bool closed)> consentAnswered;
    // Told after each stage of the load: how many stages ran, and the progress (0..1).
    std::function<void(std::size_t stagesRun, float progress)> progressChanged;
    // The game scene's construction, one stage a frame at least.
    std::vector<LoadingStage> stages;
    // Seconds of a frame the load may spend: further stages run in the same frame while the
    // frame's stages so far took less. 0: one stage a frame (a fixed clock keeps it so, to stay
    // deterministic). `now` reads the real clock in seconds; needed for a budget.
    double stageBudget = 0.0;
    std::function<double()> now;
};

// The loading screen's sequence: input off, the frame rate and attribution, the intro clip, the
// consent question when it must be asked, the notification permission, then the game scene built
// stage by stage while the progress bar fills. Driven one Step a frame.
class LoadGame {
public:
    enum class Phase { Start, Intro, ConsentIntro, ConsentQuestion, Loading, Done, Failed };

    LoadGame(ILoadingScreen& screen, LoadGameSettings settings);

    // Moves the sequence on as far as it can this frame (one stage of the load, or as many as fit
    // in the frame's budget).
    void Step();
    // Steps until the sequence ends or waits on something that takes frames (a clip, an answer).
    // True when it ended.
    bool StepWhileImmediate();

    Phase CurrentPhase() const { return _phase; }
    bool Finished() const { return _phase == Phase::Done || _phase == Phase::Failed; }
    bool Failed() const { return _phase == Phase::Failed; }
    // Share of the stages run: 0 to 1.
    float Progress() const;

private:
    void AfterIntro();
    void AfterConsent();
    void RecordAnswer(ConsentAnswer answer);
    void RunStage();

    ILoadingScreen& _screen;
    LoadGameSettings _settings;
    Phase _phase = Phase::Start;
    std::size_t _stagesRun = 0;
};
