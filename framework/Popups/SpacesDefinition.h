#pragma once

#include "framework/Common/Anim/AnimationData.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Popups {

// The contents one space of the popup view can show, one at a time: a popup's `spaceId` picks the
// SpacesDefinition in the list, its `id` the SpaceDefinition inside it.
struct SpacesDefinition {
    struct SpaceDefinition {
        Engine::GameObject* root = nullptr;   // the content's object; none: nothing to show or hide
        Common::AnimationData playAnimation;  // played each time the content is shown; may be empty

        // Shows or hides the content; showing it plays its animation when it has one.
        void SetActive(bool b) const;
    };

    std::vector<SpaceDefinition> spaces;
};

// Every space of the popup view, in space-id order.
using SpacesList = std::vector<SpacesDefinition>;

}  // namespace Popups
