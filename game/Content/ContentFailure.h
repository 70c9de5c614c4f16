#pragma once

#include "engine/core/Result.h"

#include <string>

// A refused asset. Not logged here: whoever gives up on the content logs the error once
// (ContentBundle does), however many loaders it passed through on the way up.
template <typename T>
Engine::Result<T> RefuseContent(const std::string& error) {
    return Engine::Result<T>::Failure(error);
}
