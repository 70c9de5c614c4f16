#pragma once

#include <type_traits>

namespace Di {

namespace Detail {

// Finds out whether a class has a member named Init / InjectBase whatever its access: in a
// class deriving from both T and a probe, the name is ambiguous exactly when T has one too.
// This lets the container refuse to silently skip a private injection method it cannot reach.
struct InitProbe {
    void Init();
};
struct InjectBaseProbe {
    void InjectBase();
};
template <typename T>
struct InitLookup : T, InitProbe {};
template <typename T>
struct InjectBaseLookup : T, InjectBaseProbe {};

template <typename T>
concept DeclaresInit = std::is_class_v<T> && !std::is_final_v<T> && !requires {
    &InitLookup<T>::Init;
};
template <typename T>
concept DeclaresInjectBase = std::is_class_v<T> && !std::is_final_v<T> && !requires {
    &InjectBaseLookup<T>::InjectBase;
};

}  // namespace Detail

// The container's way into injection methods. A class whose InjectBase/Init are private
// declares `friend class Di::Access;`.
class Access {
public:
    template <typename T>
    static constexpr bool CanReachInit = requires {
        &T::Init;
    };
    template <typename T>
    static constexpr bool CanReachInjectBase = requires {
        &T::InjectBase;
    };

    template <typename T>
    static constexpr auto InitMethod() {
        return &T::Init;
    }
    template <typename T>
    static constexpr auto InjectBaseMethod() {
        return &T::InjectBase;
    }
};

}  // namespace Di
