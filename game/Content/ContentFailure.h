#pragma once

#include "engine/core/Log.h"
#include "engine/core/Result.h"

#include <string>

// A refused asset: the error is logged and returned.
template <typename T>
Engine::Result<T> RefuseContent(const std::string& error) {
    Engine::Log::Error(error);
    return Engine::Result<T>::Failure(error);
}
