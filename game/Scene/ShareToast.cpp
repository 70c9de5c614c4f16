/*
 * Wraps another share sheet and, after a share that succeeded, shows the toast object until a
 * timer hides it.
 */
#include "game/Scene/ShareToast.h"

#include "engine/core/GameObject.h"
#include "rx/operators/Time.h"

ToastShareSheet::ToastShareSheet(std::shared_ptr<Engine::IShareSheet> inner, Engine::GameObject& toast)
    : _inner(std::move(inner)), _toast(toast) {
    _toast.SetActive(false);
}

ToastShareSheet::~ToastShareSheet() {
    // The timer's callback captures this and the toast, so it is cancelled first.
    _hide.Dispose();
}

bool ToastShareSheet::ShareText(std::string_view text) {
    if (!_inner->ShareText(text))
        return false;
    // Replacing the held subscription below drops the earlier timer, so an old countdown cannot
    // hide a newer notice.
    _toast.SetActive(true);
    // Real time: the notice lasts as long whatever the game's speed.
    _hide.SetDisposable(
        Rx::Timer(ShownSeconds, Rx::TimeSource::Unscaled).Take(1).Subscribe([this](std::int64_t) {
            _toast.SetActive(false);
        }));
    return true;
}
