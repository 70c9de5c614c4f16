/*
 * Drives a progress bar from the player's progression and the reward step. Init turns each pair of
 * values into a fraction and either sends it straight to SetProgression or, with animation, pairs
 * the old and new fractions in a Span and interpolates between them. The interpolation uses
 * _progressRatio, which SetProgressRatio writes, a per-frame poll reads and each new fraction
 * resets. Until Awake has found the bar, SetProgression does nothing.
 */
#include "framework/Common/User/Presentation/UserCreditsRewardProgressBarBehaviour.h"

#include "engine/core/GameObject.h"
#include "rx/Observable.h"

#include <cmath>

namespace Common::UI {

namespace {

struct Span {
    float from = -1.0f;
    float to = -1.0f;
};

}  // namespace

void UserCreditsRewardProgressBarBehaviour::Awake() {
    _progressBarBehaviour = GetComponent<ProgressBarBehaviour>();
}

void UserCreditsRewardProgressBarBehaviour::SetProgression(float progress) {
    if (_progressBarBehaviour != nullptr)
        _progressBarBehaviour->SetProgression(progress);
}

void UserCreditsRewardProgressBarBehaviour::Init(
    std::shared_ptr<User::IUserProgressStream> userProgressStream,
    std::shared_ptr<User::ICreditsRewardConfigStream> creditsRewardConfigStream) {
    UserCreditsRewardProgressBarBehaviour* self = this;
    ::Rx::Observable<float> fractions =
        ::Rx::AsObservable(userProgressStream)
            .CombineLatest(::Rx::AsObservable(creditsRewardConfigStream),
                           [self](std::int32_t progression, const User::CreditsRewardConfig& config) {
                               // A zero step has to be caught before the modulo below, which would
                               // otherwise divide by zero.
                               if (config.step == 0) {
                                   self->GameObject().SetActive(false);
                                   return 0.0f;
                               }
                               // With a step of 5, progression 13 gives 13 % 5 = 3 and then 0.6;
                               // the casts keep the division from truncating to 0.
                               const std::int32_t into = progression % config.step;
                               return into == 0 ? 0.0f
                                                : static_cast<float>(into) / static_cast<float>(config.step);
                           });
    if (!_settings.useAnimation) {
        SetObservable(fractions.Do([self](float fraction) { self->SetProgression(fraction); }));
        return;
    }
    const bool showFull = _settings.showFullProgress;
    ::Rx::Observable<Span> spans = fractions.Scan(Span{}, [self](const Span& previous, float fraction) {
        self->_progressRatio = 0.0f;
        // The -1 default marks that no fraction has arrived yet, so the first one gets equal ends
        // and the bar does not sweep. After that, 0.6 followed by 0.8 gives {0.6, 0.8}.
        return previous.from < 0.0f ? Span{fraction, fraction} : Span{previous.to, fraction};
    });
    ::Rx::Observable<float> ratios = ::Rx::EveryUpdate()
                                         .Select([self](std::int64_t) { return self->_progressRatio; })
                                         .DistinctUntilChanged();
    SetObservable(spans
                      .CombineLatest(ratios,
                                     [showFull](const Span& span, float ratio) {
                                         // A move from 0.8 to 0 heads for 1 instead, so a ratio of
                                         // 0.5 gives 0.8 + 0.2 * 0.5 = 0.9. The span itself keeps
                                         // 0, so the next move starts from empty.
                                         const float to =
                                             showFull && std::abs(span.to) < Tolerance ? 1.0f : span.to;
                                         if (ratio <= 0.0f)
                                             return span.from;
                                         if (ratio >= 1.0f)
                                             return to;
                                         return span.from + (to - span.from) * ratio;
                                     })
                      .Do([self](float progress) { self->SetProgression(progress); }));
}

}  // namespace Common::UI
