#pragma once

#include "engine/core/Component.h"

namespace Common::Rx {

// A scene component with no state and no behaviour.
class ContextDisposable : public Engine::ComponentT<ContextDisposable> {
public:
    ContextDisposable() = default;
};

}  // namespace Common::Rx
