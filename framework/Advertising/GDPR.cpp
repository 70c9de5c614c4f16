/*
 * Keeps the consent answer as one preference integer and passes it to analytics and the ad
 * network. The presence of the key, not its value, marks the question as answered.
 */
#include "framework/Advertising/GDPR.h"

#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/User/UserData.h"
#include "framework/Firebase/Analytics/FirebaseAnalytics.h"

namespace Common {

// The default of 0 makes a missing answer read as not accepted, just like -1.
bool GDPR::WasAccepted() {
    return PlayerPrefsStream::GetInstance().GetIntValue(GdprStateKey, 0) == 1;
}

void GDPR::SetAccepted(bool accepted, bool closed) {
    // Each write through PlayerPrefsStream is flushed before it returns.
    PlayerPrefsStream::GetInstance().SetIntValue(GdprStateKey, accepted ? 1 : -1);
    // A refusal reports "No" even when the screen was closed.
    const char* property = !accepted ? "No" : (closed ? "Close" : "Yes");
    Firebase::Analytics::FirebaseAnalytics::Instance().SetUserProperty(GdprUserProperty, property);
}

void GDPR::SetState(Ads::Network::IAdNetwork& adNetwork) {
    // Without this check an unanswered question would be sent as a refusal.
    if (!PlayerPrefsStream::GetInstance().Preferences().HasKey(GdprStateKey))
        return;
    adNetwork.SetConsent(WasAccepted());
}

bool GDPR::ShouldShow() {
    auto& prefs = PlayerPrefsStream::GetInstance();
    if (prefs.Preferences().HasKey(GdprStateKey))
        return false;
    if (DataStorage::ObscuredStore().HasKey(User::UserData::GuidPrefsKey)) {
        // Storing the acceptance makes later calls stop at the first check; no analytics property
        // is set here.
        prefs.SetIntValue(GdprStateKey, 1);
        return false;
    }
    return true;
}

}  // namespace Common
