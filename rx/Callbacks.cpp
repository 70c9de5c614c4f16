/*
 * Reports stream failures to the engine log as text instead of letting them propagate; both error
 * loggers get their wording from DescribeError.
 */
#include "rx/Callbacks.h"
#include "rx/detail/ObservableClass.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace Rx::Detail {

std::string DescribeError(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined behaviour, so null is answered first.
    if (!error)
        return "no error";
    // An exception_ptr exposes no type or text, so it is rethrown for the catch clauses to sort:
    // std::runtime_error("x") gives "x", a thrown int gives "unknown error".
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // Copied into the returned string before the exception can be destroyed.
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void LogUnhandledError(const std::exception_ptr& error) {
    Engine::Log::ErrorFormat("Unhandled error in a stream: {0}", DescribeError(error));
}

void LogCallbackFailure(const std::exception_ptr& error) {
    Engine::Log::ErrorFormat("A stream subscriber failed: {0}", DescribeError(error));
}

}  // namespace Rx::Detail

namespace Rx::Detail {

// Only logs and returns, so control goes back to the caller.
void LogMissingSource() {
    Engine::Log::Error("Subscribe on a stream that has no source");
}

}  // namespace Rx::Detail
