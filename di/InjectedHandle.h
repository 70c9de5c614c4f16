#pragma once

#include <memory>
#include <utility>

namespace Di {

// What every injection-parameter wrapper holds and how it reads: the resolved instance, or
// nothing where the wrapper allows it to be absent.
template <typename T>
class InjectedHandle {
public:
    using ValueType = T;

    InjectedHandle() = default;
    explicit InjectedHandle(std::shared_ptr<T> value) : _value(std::move(value)) {}

    const std::shared_ptr<T>& Get() const { return _value; }
    T& operator*() const { return *_value; }
    T* operator->() const { return _value.get(); }
    explicit operator bool() const { return _value != nullptr; }

private:
    std::shared_ptr<T> _value;
};

}  // namespace Di
