#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "rx/Disposable.h"
#include "rx/Observable.h"

#include <concepts>

namespace Common::Rx {

// The base of screen components that display a stream: the injection method (Init) prepares an
// observable with the display step inside it and hands it to SetObservable; the component
// subscribes when it is first enabled and stays subscribed until it is destroyed (disabling it
// does not stop the updates).
template <class T>
class ObservableBehaviour : public Engine::Component {
public:
    ~ObservableBehaviour() override { _subscription.Dispose(); }

    bool IsSubscribed() const { return _subscribed; }

protected:
    ObservableBehaviour() = default;
    // A copy is a fresh component: it subscribes to nothing until its own Init ran.
    ObservableBehaviour(const ObservableBehaviour& other) : Engine::Component(other) {}

    virtual void SetObservable(::Rx::Observable<T> observable) { _observable = std::move(observable); }

    void OnEnable() override {
        if (_subscribed)
            return;
        if (!_observable) {
            // Its injection never ran: there is nothing to show.
            Engine::Log::ErrorFormat("{0} on {1} was enabled before its stream was set", TypeName(),
                                     GameObject().Name());
            return;
        }
        _subscribed = true;
        _subscription = _observable.Subscribe();
    }
    void OnDestroy() override { _subscription.Dispose(); }

private:
    ::Rx::Observable<T> _observable;
    ::Rx::Disposable _subscription;
    bool _subscribed = false;
};

// An ObservableBehaviour that drives a component of type C on its own object (a text, an image,
// a button), looked up when the component is created.
template <class T, class C>
class ComponentObservableBehaviour : public ObservableBehaviour<T> {
protected:
    ComponentObservableBehaviour() = default;
    ComponentObservableBehaviour(const ComponentObservableBehaviour& other) : ObservableBehaviour<T>(other) {}

    void Awake() override { component = this->template GetComponent<C>(); }

    C* component = nullptr;
};

}  // namespace Common::Rx
