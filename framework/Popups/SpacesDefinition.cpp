/*
 * Switches a popup content on or off, skipping whichever of its object and animation is absent.
 */
#include "framework/Popups/SpacesDefinition.h"

#include "engine/core/GameObject.h"

namespace Popups {

void SpacesDefinition::SpaceDefinition::SetActive(bool b) const {
    if (root != nullptr)
        root->SetActive(b);
    if (b && playAnimation.animation != nullptr)
        playAnimation.Play();
}

}  // namespace Popups
