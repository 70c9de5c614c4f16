/*
 * Demangles a type's name, frees the malloc'ed buffer the demangler returns, and falls back to the
 * raw name on failure.
 */
#include "di/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Di {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !demangled)
        return type.name();
    return demangled.get();
}

}  // namespace Di
