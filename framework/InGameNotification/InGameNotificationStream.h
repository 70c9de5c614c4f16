/*
 * Joins the posting interface to a subject, so one object both takes banner requests and lets
 * listeners subscribe to them.
 */
#pragma once

#include "framework/Common/Rx/SubjectStream.h"
#include "framework/InGameNotification/IInGameNotificationStream.h"

namespace InGameNotification {

// A plain subject: a post made while nothing listens is lost.
class InGameNotificationStream : public Common::Rx::SubjectStream<InGameNotificationData>,
                                 public IInGameNotificationStream {
public:
    InGameNotificationStream() = default;

    // With the defaults a call can give the text alone; the panel then uses its default picture,
    // if one is bound.
    void ShowNotification(const std::string& text, std::shared_ptr<const Engine::UI::Sprite> picto = {},
                          bool showCheckedIcon = false) override;
    void ShowNotification(const std::string& text, std::shared_ptr<const Engine::UI::Sprite> picto,
                          bool showCheckedIcon, glm::vec3 pictoScale) override;
    void ShowNotification(const InGameNotificationData& data) override;
};

}  // namespace InGameNotification
