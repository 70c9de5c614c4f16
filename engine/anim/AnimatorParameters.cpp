/*
 * Stores named integers, floats and bools in separate maps, so one name can hold a value of each
 * type independently.
 */
#include "engine/anim/AnimatorParameters.h"

namespace Engine {

namespace {

// A name that was never set reads as 0 or false and is not added. Searching by string_view needs a
// map with transparent lookup.
template <typename Map>
auto Read(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it != map.end() ? it->second : typename Map::mapped_type{};
}

}  // namespace

int AnimatorParameters::GetInteger(std::string_view name) const {
    return Read(_integers, name);
}
void AnimatorParameters::SetInteger(std::string_view name, int value) {
    _integers.insert_or_assign(std::string(name), value);
}
float AnimatorParameters::GetFloat(std::string_view name) const {
    return Read(_floats, name);
}
void AnimatorParameters::SetFloat(std::string_view name, float value) {
    _floats.insert_or_assign(std::string(name), value);
}
bool AnimatorParameters::GetBool(std::string_view name) const {
    return Read(_bools, name);
}
void AnimatorParameters::SetBool(std::string_view name, bool value) {
    _bools.insert_or_assign(std::string(name), value);
}

}  // namespace Engine
