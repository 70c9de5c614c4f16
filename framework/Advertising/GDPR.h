#pragma once

#include "framework/Ads/Network/IAdNetwork.h"

namespace Common {

// The player's consent to personalised advertising: asked once, stored in the preferences
// ("GdprState": 1 accepted, -1 refused, absent until answered), reported to analytics as the
// user property "gdpr" and passed to the ad network.
class GDPR {
public:
    GDPR() = delete;

    static constexpr const char* GdprStateKey = "GdprState";
    static constexpr const char* GdprUserProperty = "gdpr";

    static bool WasAccepted();
    // Stores the answer at once; `closed`: the consent screen was closed rather than answered.
    static void SetAccepted(bool accepted, bool closed);
    // Tells the ad network the stored answer; nothing when the player never answered.
    static void SetState(Ads::Network::IAdNetwork& adNetwork);
    // Whether the consent screen must be shown. An install that already has a user from before
    // consent was asked counts as accepted.
    static bool ShouldShow();
};

}  // namespace Common
