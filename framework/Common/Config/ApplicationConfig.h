#pragma once

#include <cstdint>
#include <string>

namespace Common {

// The application's authored configuration (content/config/application.json, read by
// ApplicationConfigLoader). Every field has the default a new asset carries.
//
// The attribution signature values are secrets: they are never authored in the asset nor
// logged; the loader takes them from the environment (see ApplicationConfigLoader).
struct ApplicationConfig {
    // Store page and attribution link prefixes that the derived addresses below complete.
    static constexpr const char* StorePageAddress = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* AttributionLinkAddress = "https://app.adjust.com/";

    std::int32_t startingCredits = 0;        // credits of a new user
    std::string adNetworkAndroidAppKey;      // ad SDK application key (Android build)
    std::string adNetworkIosAppKey;          // ad SDK application key (iOS build)
    bool defaultVibrationOnAndroid = false;  // vibration default of this build (DefaultVibrationOn)
    bool defaultVibrationOnIos = true;       // the other platform's default
    std::string attributionToken;            // application token of the attribution SDK
    bool useAttributionSignature = false;    // hand the signature values below to the SDK
    std::int64_t secretId = 0;               // signature values: secrets, from the environment
    std::int64_t info1 = 0;
    std::int64_t info2 = 0;
    std::int64_t info3 = 0;
    std::int64_t info4 = 0;
    std::string attributionShareTracker;  // tracker token of the share link
    std::string androidApplicationId;     // the application's store identifier
    std::string contactMail;              // support address the contact button writes to
    std::string defaultRemoteConfig;      // path of the default remote configuration, relative to content/
    std::int32_t targetFps = 60;          // frames per second requested at start
    bool forceSetAccepted = false;        // consent: treat as accepted without asking
    bool gdprCloseIsAccepted = true;      // closing the consent screen counts as acceptance

    // The JSON text of the default remote configuration, read by the loader from
    // `defaultRemoteConfig`.
    std::string defaultRemoteConfigText;

    const std::string& DefaultRemoteConfig() const { return defaultRemoteConfigText; }
    // This build is the desktop stand-in for the Android build, whose default applies.
    bool DefaultVibrationOn() const { return defaultVibrationOnAndroid; }
    std::string RatingUri() const { return StorePageAddress + androidApplicationId; }
    std::string AttributionShareLink() const { return AttributionLinkAddress + attributionShareTracker; }
};

}  // namespace Common
