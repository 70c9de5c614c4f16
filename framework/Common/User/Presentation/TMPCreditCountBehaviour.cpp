/*
 * Turns the user's balance and the credit movements into the displayed number. Without animation
 * each balance is written as it comes. With it, a scan folds them into a start and an end balance,
 * combined with a percent sampled from _applyNextPercent; a percent of 1 feeds back into the scan
 * as a settled balance.
 */
#include "framework/Common/User/Presentation/TMPCreditCountBehaviour.h"

#include "engine/core/Time.h"
#include "framework/Common/User/Presentation/CreditTexts.h"
#include "framework/Common/User/User.h"
#include "rx/Observable.h"

#include <algorithm>
#include <utility>

namespace Common::User {

namespace {

// A balance on its way into the scan, and whether to count up to it or jump.
struct Shown {
    int count = 0;
    bool animate = false;
};

// The two ends of the count; -1 means no balance has been seen yet, so the first one is shown
// without counting.
struct Span {
    int from = -1;
    int to = -1;
};

}  // namespace

void TMPCreditCountBehaviour::Init(std::shared_ptr<IUserLoggedStream> userLoggedStream) {
    TMPCreditCountBehaviour* self = this;
    ::Rx::Observable<std::shared_ptr<User>> users =
        ::Rx::AsObservable(userLoggedStream).Where([](const std::shared_ptr<User>& user) {
            return user != nullptr;
        });
    ::Rx::Observable<int> balances =
        users.Select([](const std::shared_ptr<User>& user) { return user->Credits(); })
            .Merge(User::GetCreditMovement().Select(
                [](const CreditMovement& movement) { return movement.newStock; }));
    if (!_settings.useAnimation) {
        SetObservable(balances.Do([self](int value) { self->SetValue(value); }));
        return;
    }

    // The percent as the scene leaves it, read once a frame from the next one on.
    ::Rx::Observable<float> ratios = ::Rx::EveryUpdate()
                                         .Select([self](std::int64_t) { return self->_applyNextPercent; })
                                         .DistinctUntilChanged()
                                         .Share();
    const bool filter = _settings.useFilterReason;
    const CreditMovementReason reasons = _settings.filterReason;
    ::Rx::Observable<Shown> settled =
        users
            .Merge(ratios.Where([](float ratio) { return ratio >= 1.0f; })
                       .WithLatestFrom(users, [](float, const std::shared_ptr<User>& user) { return user; }))
            .Select([](const std::shared_ptr<User>& user) {
                return Shown{user->Credits(), false};
            });
    ::Rx::Observable<Shown> gains =
        User::GetCreditMovement().Select([filter, reasons](const CreditMovement& movement) {
            // The sign of the movement is not looked at: with the filter off, a spending counts
            // down to the lower balance.
            return Shown{movement.newStock, !filter || HasReason(reasons, movement.reason)};
        });
    ::Rx::Observable<Span> spans =
        settled.Merge(gains).Scan(Span{}, [self](const Span& previous, const Shown& shown) {
            // Every new balance restarts the percent, or a leftover 1 would show the next gain at
            // once.
            self->_applyNextPercent = 0.0f;
            if (previous.from >= 0 && previous.to >= 0 && shown.animate) {
                self->_countingUp = true;
                // Keeps the old start: at 100, a gain of 20 gives 100 to 120, and 30 more before
                // it settles gives 100 to 150.
                return Span{previous.from, shown.count};
            }
            self->_countingUp = false;
            // Equal ends hold the number still whatever the percent, so its return to 0 after
            // settling is not visible.
            return Span{shown.count, shown.count};
        });
    SetObservable(spans
                      .CombineLatest(ratios,
                                     [](const Span& span, float ratio) {
                                         return CreditTexts::Between(span.from, span.to, ratio);
                                     })
                      .Do([self](int value) { self->SetValue(value); }));
}

void TMPCreditCountBehaviour::Update() {
    if (!_countingUp || _settings.countUpSeconds <= 0.0f)
        return;
    // With 2 seconds set, a frame of 0.5 adds 0.25. The percent stays at 1 until the stream
    // samples it and the scan resets it.
    _applyNextPercent =
        std::min(1.0f, _applyNextPercent + Engine::Time::DeltaTime() / _settings.countUpSeconds);
    if (_applyNextPercent >= 1.0f)
        _countingUp = false;
}

void TMPCreditCountBehaviour::SetValue(int value) {
    CreditTexts::Write(component, _settings.duplicateText, std::to_string(value));
}

}  // namespace Common::User
