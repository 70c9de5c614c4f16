#pragma once

#include "di/FixedString.h"

#include <memory>
#include <string_view>
#include <utility>

namespace Di {

// An injection parameter resolved by type and identifier:
//   void Init(Di::Id<"EndOfGameTiming", int> duration);
// holds the instance bound with Bind<int>().WithId("EndOfGameTiming").
template <FixedString Name, typename T>
class Id {
public:
    using ValueType = T;
    static constexpr std::string_view Identifier() { return Name.View(); }

    Id() = default;
    explicit Id(std::shared_ptr<T> value) : _value(std::move(value)) {}

    const std::shared_ptr<T>& Get() const { return _value; }
    T& operator*() const { return *_value; }
    T* operator->() const { return _value.get(); }
    explicit operator bool() const { return _value != nullptr; }

private:
    std::shared_ptr<T> _value;
};

// Like Id, but empty instead of a failure when nothing is bound under that identifier.
template <FixedString Name, typename T>
class OptionalId {
public:
    using ValueType = T;
    static constexpr std::string_view Identifier() { return Name.View(); }

    OptionalId() = default;
    explicit OptionalId(std::shared_ptr<T> value) : _value(std::move(value)) {}

    const std::shared_ptr<T>& Get() const { return _value; }
    T& operator*() const { return *_value; }
    T* operator->() const { return _value.get(); }
    explicit operator bool() const { return _value != nullptr; }

private:
    std::shared_ptr<T> _value;
};

}  // namespace Di
