#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Engine {

// The outcome of a fallible operation: a value, or the text of what went wrong. Nothing throws.
template <typename T>
class Result {
public:
    static Result Success(T value) {
        Result r;
        r._value.emplace(std::move(value));
        return r;
    }
    static Result Failure(std::string error) {
        Result r;
        r._error = std::move(error);
        return r;
    }

    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }

    // Only when Ok().
    const T& Value() const& { return *_value; }
    T& Value() & { return *_value; }
    T&& Value() && { return std::move(*_value); }
    T ValueOr(T fallback) const { return _value ? *_value : std::move(fallback); }

    // Empty when Ok().
    const std::string& Error() const { return _error; }

private:
    Result() = default;
    std::optional<T> _value;
    std::string _error;
};

// The outcome of a fallible operation that yields nothing but success.
template <>
class Result<void> {
public:
    static Result Success() { return Result(); }
    static Result Failure(std::string error) {
        Result r;
        r._failed = true;
        r._error = std::move(error);
        return r;
    }

    bool Ok() const { return !_failed; }
    explicit operator bool() const { return Ok(); }

    // Empty when Ok().
    const std::string& Error() const { return _error; }

private:
    Result() = default;
    bool _failed = false;
    std::string _error;
};

}  // namespace Engine
