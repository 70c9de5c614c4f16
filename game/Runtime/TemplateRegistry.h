#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

// The object templates a platform's entries name, by name. The templates live in a templates
// scene that outlives the registry.
class TemplateRegistry {
public:
    // Replaces any template already registered under that name.
    void Register(std::string name, const Engine::GameObject& original);
    // Null when no template has that name.
    const Engine::GameObject* Find(std::string_view name) const;
    std::size_t Count() const { return _templates.size(); }

private:
    std::map<std::string, const Engine::GameObject*, std::less<>> _templates;
};
