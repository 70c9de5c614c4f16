#pragma once

#include <string>
#include <vector>

namespace Firebase {

// The notification part of a cloud message.
struct Notification {
    std::string title;
    std::string titleLocalizationKey;
    std::vector<std::string> titleLocalizationArgs;
    std::string body;
    std::string bodyLocalizationKey;
    std::vector<std::string> bodyLocalizationArgs;
    std::string icon;
    std::string sound;
    std::string tag;
    std::string color;
    std::string clickAction;
    int badgeNumber = 0;  ///< not carried by the plugin's messages

    friend bool operator==(const Notification&, const Notification&) = default;
};

}  // namespace Firebase
