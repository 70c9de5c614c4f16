/*
 * A state machine moved on by Step: each waiting phase polls the screen and leaves once its clip
 * has ended or an answer has come. The intro and the consent question are skipped when they don't
 * apply, and both routes meet in AfterConsent, which opens the load. The phase and the number of
 * stages run are its whole progress, and StepWhileImmediate compares both to tell work from
 * waiting. Done and Failed are final: further steps do nothing.
 */
#include "game/Scene/LoadGame.h"

#include "engine/ui/Image.h"

const char* ToString(ConsentAnswer answer) {
    switch (answer) {
        case ConsentAnswer::Accept:
            return "accept";
        case ConsentAnswer::Refuse:
            return "refuse";
        case ConsentAnswer::Close:
            return "close";
    }
    return "accept";
}

LoadGame::LoadGame(ILoadingScreen& screen, LoadGameSettings settings)
    : _screen(screen), _settings(std::move(settings)) {}

// Without stages the division would be 0 / 0, so the phase decides. A failed stage counts as run:
// failing in the second of four gives 0.5.
float LoadGame::Progress() const {
    if (_settings.stages.empty())
        return _phase == Phase::Done ? 1.0f : 0.0f;
    return static_cast<float>(_stagesRun) / static_cast<float>(_settings.stages.size());
}

void LoadGame::Step() {
    switch (_phase) {
        case Phase::Start:
            _screen.SetInputEnabled(false);
            // Without a configuration, the default of a fresh ApplicationConfig is used.
            if (_settings.requestFrameRate)
                _settings.requestFrameRate(_settings.applicationConfig
                                               ? _settings.applicationConfig->targetFps
                                               : Common::ApplicationConfig{}.targetFps);
            if (_settings.startAttribution)
                _settings.startAttribution();
            // Without an intro the same step goes on to the consent panel or into the Loading
            // phase, but the first stage waits for the next step.
            if (_screen.PlayIntro())
                _phase = Phase::Intro;
            else
                AfterIntro();
            return;
        case Phase::Intro:
            if (!_screen.IntroPlaying())
                AfterIntro();
            return;
        case Phase::ConsentIntro:
            if (!_screen.ConsentPlaying()) {
                // Input stays off until the panel's animation has ended, and is on just for the
                // question.
                _screen.SetInputEnabled(true);
                _phase = Phase::ConsentQuestion;
            }
            return;
        case Phase::ConsentQuestion:
            if (auto answer = _screen.TakeConsentAnswer()) {
                // Input goes off before the answer is handled, so the callbacks run with the panel
                // closed to further presses.
                _screen.SetInputEnabled(false);
                RecordAnswer(*answer);
                _screen.HideConsent();
                AfterConsent();
            }
            return;
        case Phase::Loading: {
            // The bar still fills stage by stage; a frame with time to spare runs more than one.
            const bool budgeted = _settings.stageBudget > 0.0 && _settings.now;
            const double started = budgeted ? _settings.now() : 0.0;
            // The first stage runs whatever the budget, so the load always advances. The time is
            // checked between stages: with a budget of 8 ms and stages of 3 ms, three run and the
            // frame spends 9 ms. The phase test stops the loop after the last stage or a failure.
            do
                RunStage();
            while (budgeted && _phase == Phase::Loading && _settings.now() - started < _settings.stageBudget);
            return;
        }
        case Phase::Done:
        case Phase::Failed:
            return;
    }
}

// Both values are needed: the phase stays Loading while stages run, and the count stays 0 while
// the early phases change. A true result includes a failed load, so check Failed() as well.
bool LoadGame::StepWhileImmediate() {
    while (!Finished()) {
        const Phase before = _phase;
        const std::size_t stagesBefore = _stagesRun;
        Step();
        if (_phase == before && _stagesRun == stagesBefore)
            return false;
    }
    return true;
}

// Without a consent animation, or when consent need not be asked, straight to the load.
void LoadGame::AfterIntro() {
    // The callback is asked last, and not at all when the panel has no animation. A missing
    // callback means no question.
    if (_screen.HasConsentAnimation() && _settings.shouldAskConsent && _settings.shouldAskConsent()) {
        _screen.PlayConsent();
        _phase = Phase::ConsentIntro;
        return;
    }
    AfterConsent();
}

void LoadGame::AfterConsent() {
    if (_settings.askForNotification)
        _settings.askForNotification();
    _phase = Phase::Loading;
    // RunStage normally fills the bar and ends the load, but with no stages it never runs, so both
    // happen here.
    if (_settings.stages.empty()) {
        _phase = Phase::Done;
        if (Engine::UI::Image* image = _screen.Progression();
            image != nullptr && image->ImageType() == Engine::UI::Image::Type::Filled)
            image->SetFillAmount(1.0f);
    }
}

void LoadGame::RecordAnswer(ConsentAnswer answer) {
    const bool closed = answer == ConsentAnswer::Close;
    bool accepted = answer == ConsentAnswer::Accept;
    // Closing the panel is neither yes nor no, so the configuration decides. If it counts closing
    // as consent, setAccepted gets (true, true), while consentAnswered still gets Close and can
    // tell it from Accept.
    if (closed)
        accepted = _settings.applicationConfig ? _settings.applicationConfig->gdprCloseIsAccepted
                                               : Common::ApplicationConfig{}.gdprCloseIsAccepted;
    if (_settings.setAccepted)
        _settings.setAccepted(accepted, closed);
    if (_settings.consentAnswered)
        _settings.consentAnswered(answer, closed);
}

// A progress image that is not a filled one shows nothing; the load goes on.
void LoadGame::RunStage() {
    if (_stagesRun >= _settings.stages.size()) {
        _phase = Phase::Done;
        return;
    }
    const bool ran = _settings.stages[_stagesRun]();
    // Counted before the result is checked. After a failure the count includes the failed stage,
    // but the bar and progressChanged are not updated for it.
    ++_stagesRun;
    if (!ran) {
        _phase = Phase::Failed;
        return;
    }
    if (Engine::UI::Image* image = _screen.Progression();
        image != nullptr && image->ImageType() == Engine::UI::Image::Type::Filled)
        image->SetFillAmount(Progress());
    if (_settings.progressChanged)
        _settings.progressChanged(_stagesRun, Progress());
    // Ends in the same step as the last stage, after its progress has been reported, so listeners
    // see 1.0 while the phase is still Loading.
    if (_stagesRun == _settings.stages.size())
        _phase = Phase::Done;
}
