#pragma once

#include "engine/core/Component.h"

namespace Common::UI {

// One piece of a progress bar that shows a progress (0 to 1).
class ProgressBarPartBehavior : public Engine::Component {
public:
    virtual void Apply(float progression) = 0;

protected:
    ProgressBarPartBehavior() = default;
    ProgressBarPartBehavior(const ProgressBarPartBehavior&) = default;
};

// A part that drives a component of type T on its own object, looked up at creation (or at the
// first Apply, if that comes first). Its own Apply does nothing.
template <class T>
class ComponentProgressBarPartBehavior : public ProgressBarPartBehavior {
public:
    void Apply(float) override {}

protected:
    ComponentProgressBarPartBehavior() = default;
    ComponentProgressBarPartBehavior(const ComponentProgressBarPartBehavior& other)
        : ProgressBarPartBehavior(other) {}

    void Awake() override { component = GetComponent<T>(); }
    T* Target() {
        if (component == nullptr)
            component = GetComponent<T>();
        return component;
    }

    T* component = nullptr;
};

}  // namespace Common::UI
