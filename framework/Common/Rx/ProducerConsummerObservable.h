#pragma once

#include "di/TypeName.h"
#include "engine/core/Log.h"
#include "framework/Common/Rx/IProducerConsummerObservable.h"
#include "framework/Common/Rx/SubjectStream.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Common::Rx {
namespace Detail {

// The text form of a queued item for the log: its formatted value, its ToString(), what it
// points to, or else its type's name.
template <class T>
std::string TextOf(const T& value) {
    if constexpr (fmt::is_formattable<T>::value && !std::is_pointer_v<T>) {
        return fmt::format("{}", value);
    } else if constexpr (requires {
                             { value.ToString() } -> std::convertible_to<std::string>;
                         }) {
        return value.ToString();
    } else if constexpr (requires {
                             value == nullptr;
                             *value;
                         }) {
        if (value == nullptr)
            return "null";
        return TextOf(*value);
    } else {
        return Di::TypeName(typeid(T));
    }
}

}  // namespace Detail

// Subscribers receive the live list, the same object every time, not a copy: copy it before
// changing the queue while walking through it.
template <class T>
class ProducerConsummerObservable : public SubjectStream<std::vector<T>>,
                                    public virtual IProducerConsummerObservable<T> {
public:
    ProducerConsummerObservable() = default;

    using SubjectStream<std::vector<T>>::Subscribe;

    void Add(T data) override {
        if (std::find(_datas.begin(), _datas.end(), data) != _datas.end()) {
            Engine::Log::WarningFormat("data {0} already in queue {1}", Detail::TextOf(data),
                                       Di::TypeName(typeid(*this)));
            return;
        }
        _datas.push_back(std::move(data));
        this->OnNext(_datas);
    }

    bool Consume(T data) override {
        auto it = std::find(_datas.begin(), _datas.end(), data);
        if (it == _datas.end())
            return false;
        _datas.erase(it);
        this->OnNext(_datas);
        return true;
    }

private:
    std::vector<T> _datas;
};

}  // namespace Common::Rx
