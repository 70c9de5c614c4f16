#pragma once

#include "di/FixedString.h"
#include "di/InjectedHandle.h"

#include <string_view>

namespace Di {

// An injection parameter resolved by type and identifier:
//   void Init(Di::Id<"EndOfGameTiming", int> duration);
// holds the instance bound with Bind<int>().WithId("EndOfGameTiming").
template <FixedString Name, typename T>
class Id : public InjectedHandle<T> {
public:
    using InjectedHandle<T>::InjectedHandle;
    static constexpr std::string_view Identifier() { return Name.View(); }
};

// Like Id, but empty instead of a failure when nothing is bound under that identifier.
template <FixedString Name, typename T>
class OptionalId : public InjectedHandle<T> {
public:
    using InjectedHandle<T>::InjectedHandle;
    static constexpr std::string_view Identifier() { return Name.View(); }
};

}  // namespace Di
