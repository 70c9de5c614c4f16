#include "framework/Theme/Behaviours/ThemeSubscription.h"

namespace Theme {

void ThemeSubscription::SetStream(std::shared_ptr<IThemeChangedStream> stream) {
    if (stream == _stream)
        return;
    _subscription.Dispose();
    _stream = std::move(stream);
    TrySubscribe();
}

void ThemeSubscription::Begin(Handler handler) {
    _handler = std::move(handler);
    TrySubscribe();
}

void ThemeSubscription::End() {
    _subscription.Dispose();
    _subscription = {};
    _handler = nullptr;
}

void ThemeSubscription::TrySubscribe() {
    if (!_stream || !_handler || !_subscription.IsEmpty())
        return;
    // The handler is read through `this` at each theme: End() silences it even if the stream
    // is in the middle of publishing.
    _subscription = _stream->Subscribe([this](const ThemePtr& theme) {
        if (theme && _handler)
            _handler(*theme);
    });
}

}  // namespace Theme
