#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace Engine::UI {
struct Sprite;
}

namespace InGameNotification {

// One banner to show: a text, an optional picture at a scale, an optional check mark.
struct InGameNotificationData {
    std::string Text;
    std::shared_ptr<const Engine::UI::Sprite> Picto;  ///< none: the panel's default picture
    glm::vec3 PictoScale{1.0f, 1.0f, 1.0f};
    bool ShowCheckedIcon = false;
};

}  // namespace InGameNotification
