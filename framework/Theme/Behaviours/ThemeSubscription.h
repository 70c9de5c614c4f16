#pragma once

#include "framework/Theme/IThemeChangedStream.h"
#include "rx/Disposable.h"

#include <functional>
#include <memory>

namespace Theme {

// The link of one themed element to the theme stream: it subscribes once both the stream has
// been injected and the element has been created (in either order), hands every theme to the
// element, starting with the current one, and ends with the element. A copy (a cloned element)
// shares the stream but not the subscription.
class ThemeSubscription {
public:
    using Handler = std::function<void(const ThemeDefinition&)>;

    ThemeSubscription() = default;
    ThemeSubscription(const ThemeSubscription& other) : _stream(other._stream) {}
    ThemeSubscription& operator=(const ThemeSubscription&) = delete;
    ~ThemeSubscription() { End(); }

    void SetStream(std::shared_ptr<IThemeChangedStream> stream);
    // The element exists: from now on (or once the stream comes) every theme goes to `handler`.
    void Begin(Handler handler);
    // No more themes (the element is destroyed).
    void End();

    bool HasStream() const { return _stream != nullptr; }
    bool IsSubscribed() const { return !_subscription.IsEmpty(); }

private:
    void TrySubscribe();

    std::shared_ptr<IThemeChangedStream> _stream;
    Handler _handler;
    ::Rx::Disposable _subscription;
};

}  // namespace Theme
