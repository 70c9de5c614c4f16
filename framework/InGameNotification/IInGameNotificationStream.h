#pragma once

#include "framework/InGameNotification/InGameNotificationData.h"
#include "rx/IObservable.h"

#include <memory>
#include <string>

namespace InGameNotification {

// Where any component posts a banner; each post is shown once, after those posted before it.
class IInGameNotificationStream : public virtual ::Rx::IObservable<InGameNotificationData> {
public:
    virtual void ShowNotification(const std::string& text,
                                  std::shared_ptr<const Engine::UI::Sprite> picto = {},
                                  bool showCheckedIcon = false) = 0;
    virtual void ShowNotification(const std::string& text, std::shared_ptr<const Engine::UI::Sprite> picto,
                                  bool showCheckedIcon, glm::vec3 pictoScale) = 0;
    virtual void ShowNotification(const InGameNotificationData& data) = 0;
};

}  // namespace InGameNotification
