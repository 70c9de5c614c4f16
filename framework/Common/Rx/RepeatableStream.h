#pragma once

#include "di/TypeName.h"
#include "engine/core/Log.h"
#include "framework/Common/Rx/SimpleStream.h"

#include <concepts>
#include <memory>
#include <optional>
#include <typeinfo>

namespace Common::Rx {

// State that a late subscriber must see at once. The first subscriber ever connects the source
// through a replay of one value; from then on the source stays connected whoever listens, until
// the context's composite disposable is disposed, and each new subscriber receives the latest
// value during its Subscribe call, then every later one.
template <class T>
class RepeatableStream : public virtual ::Rx::IObservable<T> {
public:
    RepeatableStream() = default;

    // Called by the container right after construction with the composite disposable of the
    // stream's context, which owns the source connection.
    void InjectBase(std::shared_ptr<::Rx::CompositeDisposable> disposable) {
        _disposable = std::move(disposable);
    }

    using ::Rx::IObservable<T>::Subscribe;
    ::Rx::Disposable Subscribe(::Rx::ObserverPtr<T> observer) override {
        if (!_observable) {
            // Stored before connecting: the source may emit, and someone subscribe, meanwhile.
            _observable.emplace(_initialStream.Replay(1));
            ::Rx::Disposable connection = _observable->Connect();
            if (_disposable) {
                _disposable->Add(std::move(connection));
            } else {
                Engine::Log::WarningFormat("{0} has no composite disposable: its source stays connected",
                                           Di::TypeName(typeid(*this)));
            }
        }
        return _observable->Subscribe(std::move(observer));
    }

protected:
    // Stores the source; nothing is subscribed until the first subscriber. Has no effect on what
    // subscribers see once the stream is connected.
    template <::Rx::ObservableSource S>
    requires std::same_as<::Rx::ValueOf<S>, T>
    void SetObservable(const S& observable) { _initialStream = ::Rx::AsObservable(observable); }

private:
    std::shared_ptr<::Rx::CompositeDisposable> _disposable;
    ::Rx::Observable<T> _initialStream;
    std::optional<::Rx::ConnectableObservable<T>> _observable;
};

}  // namespace Common::Rx
