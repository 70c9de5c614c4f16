/*
 * Turns each interstitial shown into a read, an increment and a write of the stored count, then
 * emits the value just written, 1 when none was stored.
 */
#include "framework/Advertising/InterstitialSeenCounter.h"

#include "framework/Common/Persistence/PlayerPrefsStream.h"

namespace Ads {

void InterstitialSeenCounter::Init(std::shared_ptr<IInterstitialShownStream> shown) {
    SetObservable(::Rx::AsObservable(shown).Select([](::Rx::Unit) {
        auto& prefs = Common::PlayerPrefsStream::GetInstance();
        const std::int32_t count = prefs.GetIntValue(InterstitialSeenCountKey, 0) + 1;
        prefs.SetIntValue(InterstitialSeenCountKey, count);
        return count;
    }));
}

}  // namespace Ads
