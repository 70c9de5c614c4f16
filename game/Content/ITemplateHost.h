#pragma once

#include <string>

namespace Engine {
class GameObject;
}

// Where built object templates live: a new object, registered under its name, that platforms'
// entries resolve against (the game scene's templates scene).
class ITemplateHost {
public:
    virtual ~ITemplateHost() = default;

    // A new, empty template object registered under `name`.
    virtual Engine::GameObject& CreateTemplate(const std::string& name) = 0;
};
