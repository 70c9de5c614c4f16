#pragma once

#include "engine/assets/JsonReader.h"
#include "engine/core/Registry.h"

#include <fmt/format.h>

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}
class ColorPropagationConfig;
class PhysicConfig;
class TouchedColor;
struct TemplateDefinition;

// What a behaviour's build step adds to: the template's object, its definition, the tuning its
// components read (it outlives them) and the touched-colour flashes built on the piece so far.
struct BehaviourBuild {
    Engine::GameObject& object;
    const TemplateDefinition& definition;
    const PhysicConfig& physicConfig;
    const ColorPropagationConfig& colorConfig;
    std::vector<TouchedColor*> flashes;
};

// One level-object behaviour a template may carry, described once: the template member that
// names it, how that member is read, the combinations it refuses and what it adds to a piece.
// The value `parse` stores is what `check` and `build` are handed back.
struct BehaviourEntry {
    using Json = Engine::JsonReader::Json;
    std::string_view key;
    // Reads the member at `path`; false with the reader failed on a problem. Leaving `value` empty
    // leaves the behaviour off the piece.
    std::function<bool(Engine::JsonReader& reader, const Json& node, const std::string& path,
                       std::any& value)>
        parse;
    // The template as read, with this behaviour on it; false (the reader failed) on a combination
    // the runtime cannot use. `path` is the template's. May be empty: every combination is fine.
    std::function<bool(Engine::JsonReader& reader, const TemplateDefinition& definition,
                       const std::any& value, const std::string& path)>
        check;
    std::function<void(const std::any& value, BehaviourBuild& build)> build;
};

// An entry over a typed value: `parse(reader, node, path, value)`, `build(value, build)`, and
// optionally `check(reader, definition, value, path)`.
template <typename Value, typename Parse, typename Build>
BehaviourEntry MakeBehaviour(std::string_view key, Parse parse, Build build) {
    BehaviourEntry entry;
    entry.key = key;
    entry.parse = [parse](Engine::JsonReader& reader, const BehaviourEntry::Json& node,
                          const std::string& path, std::any& out) {
        Value value{};
        if (!parse(reader, node, path, value))
            return false;
        if constexpr (std::is_same_v<Value, bool>) {
            if (!value)
                return true;  // a flag set to false: the behaviour is not on the piece
        }
        out = std::move(value);
        return true;
    };
    entry.build = [build](const std::any& value, BehaviourBuild& on) {
        build(std::any_cast<const Value&>(value), on);
    };
    return entry;
}
template <typename Value, typename Parse, typename Build, typename Check>
BehaviourEntry MakeBehaviour(std::string_view key, Parse parse, Build build, Check check) {
    BehaviourEntry entry = MakeBehaviour<Value>(key, parse, build);
    entry.check = [check](Engine::JsonReader& reader, const TemplateDefinition& definition,
                          const std::any& value, const std::string& path) {
        return check(reader, definition, std::any_cast<const Value&>(value), path);
    };
    return entry;
}

// The behaviours templates may carry. A piece's behaviours are read, checked and built in the
// order they were registered. Refuses (logged) an entry without a key, a parse or a build, or
// with a key taken.
class BehaviourRegistry : public Engine::Registry<BehaviourEntry, &BehaviourEntry::key> {
public:
    BehaviourRegistry()
        : Registry("template behaviour", "a key, a parse and a build",
                   [](const BehaviourEntry& entry) { return entry.parse && entry.build; }) {}
};

// The game's behaviours, one line each (game/Objects/BuiltInBehaviours.cpp).
void RegisterBuiltInBehaviours(BehaviourRegistry& registry);
// A registry holding the built-in behaviours, made on first use.
const BehaviourRegistry& BuiltInBehaviours();

// A name of an enumeration as content spells it.
template <typename E>
struct EnumName {
    const char* name;
    E value;
};

// A name among `names`, or its index as a number.
template <typename E, std::size_t N>
bool ParseEnum(Engine::JsonReader& reader, const Engine::JsonReader::Json& node, const std::string& path,
               const EnumName<E> (&names)[N], E& out) {
    if (!reader.Ok())
        return false;
    if (node.is_number_integer()) {
        const auto index = node.get<std::int64_t>();
        if (index < 0 || index >= static_cast<std::int64_t>(N))
            return reader.Fail(path, "unknown value");
        out = names[index].value;
        return true;
    }
    std::string text;
    if (!reader.Parse(node, path, text))
        return false;
    for (const auto& entry : names) {
        if (text == entry.name) {
            out = entry.value;
            return true;
        }
    }
    return reader.Fail(path, fmt::format("unknown value \"{}\"", text));
}

// Member `name` of `object` (at `path`) read by ParseEnum; absent leaves `out` as it is.
template <typename E, std::size_t N>
void ReadEnum(Engine::JsonReader& reader, const Engine::JsonReader::Json& object, const std::string& path,
              std::string_view name, const EnumName<E> (&names)[N], E& out) {
    if (const auto* member = Engine::JsonReader::Find(object, name); member != nullptr)
        ParseEnum(reader, *member, Engine::JsonReader::Member(path, name), names, out);
}
