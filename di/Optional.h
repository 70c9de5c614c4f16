#pragma once

#include <memory>
#include <utility>

namespace Di {

// An injection parameter that is empty when T is not bound, instead of a start-up failure:
//   void Init(Di::Optional<IHintConfigStream> hints);
template <typename T>
class Optional {
public:
    using ValueType = T;

    Optional() = default;
    explicit Optional(std::shared_ptr<T> value) : _value(std::move(value)) {}

    const std::shared_ptr<T>& Get() const { return _value; }
    T& operator*() const { return *_value; }
    T* operator->() const { return _value.get(); }
    explicit operator bool() const { return _value != nullptr; }

private:
    std::shared_ptr<T> _value;
};

}  // namespace Di
