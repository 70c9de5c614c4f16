#pragma once

#include "rx/IObserver.h"

#include <memory>
#include <type_traits>

namespace Rx::Detail {

template <int N>
using Side = std::integral_constant<int, N>;

// Observer of one input of a multi-input operator: tags each call with its input so the sink
// can have one overload per input. It keeps the sink alive as long as that input holds it.
template <class V, class Sink, int N>
class SideObserver final : public IObserver<V> {
public:
    explicit SideObserver(std::shared_ptr<Sink> sink) : _sink(std::move(sink)) {}
    void OnNext(const V& value) override { _sink->Next(Side<N>{}, value); }
    void OnError(std::exception_ptr error) override { _sink->Error(Side<N>{}, error); }
    void OnCompleted() override { _sink->Completed(Side<N>{}); }

private:
    std::shared_ptr<Sink> _sink;
};

}  // namespace Rx::Detail
