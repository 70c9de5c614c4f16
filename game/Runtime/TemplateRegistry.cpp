/*
 * Maps names to object pointers it does not own; lookups take a string_view without building a
 * string.
 */
#include "game/Runtime/TemplateRegistry.h"

#include <utility>

void TemplateRegistry::Register(std::string name, const Engine::GameObject& original) {
    _templates.insert_or_assign(std::move(name), &original);
}

const Engine::GameObject* TemplateRegistry::Find(std::string_view name) const {
    auto it = _templates.find(name);
    return it != _templates.end() ? it->second : nullptr;
}
