#pragma once

#include <string>
#include <typeinfo>

namespace Di {

// The readable C++ name of a type ("Game::LevelBeginStream", not "N4Game15LevelBeginStreamE"),
// for the container's error messages.
std::string TypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace Di
