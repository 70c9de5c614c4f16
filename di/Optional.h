#pragma once

#include "di/InjectedHandle.h"

namespace Di {

// An injection parameter that is empty when T is not bound, instead of a start-up failure:
//   void Init(Di::Optional<IHintConfigStream> hints);
template <typename T>
class Optional : public InjectedHandle<T> {
public:
    using InjectedHandle<T>::InjectedHandle;
};

}  // namespace Di
