/*
 * Turns each form of a banner request into one InGameNotificationData and posts it to the stream's
 * subscribers. The shorter overloads call the longer ones, so each post leaves through the last
 * overload.
 */
#include "framework/InGameNotification/InGameNotificationStream.h"

namespace InGameNotification {

void InGameNotificationStream::ShowNotification(const std::string& text,
                                                std::shared_ptr<const Engine::UI::Sprite> picto,
                                                bool showCheckedIcon) {
    // Scale 1 on each axis keeps the picture at its own size.
    ShowNotification(text, std::move(picto), showCheckedIcon, glm::vec3(1.0f));
}

void InGameNotificationStream::ShowNotification(const std::string& text,
                                                std::shared_ptr<const Engine::UI::Sprite> picto,
                                                bool showCheckedIcon, glm::vec3 pictoScale) {
    ShowNotification(InGameNotificationData{text, std::move(picto), pictoScale, showCheckedIcon});
}

void InGameNotificationStream::ShowNotification(const InGameNotificationData& data) {
    OnNext(data);
}

}  // namespace InGameNotification
