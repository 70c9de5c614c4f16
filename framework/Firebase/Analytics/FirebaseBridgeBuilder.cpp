/*
 * Supplies the bridge used when the caller gives none; as built here, it is the desktop one that
 * writes to the log.
 */
#include "framework/Firebase/Analytics/FirebaseBridgeBuilder.h"

#include "framework/Firebase/Analytics/DesktopFirebaseAnalyticsBridge.h"

namespace Firebase::Analytics {

std::unique_ptr<IFirebaseAnalyticsBridge> FirebaseBridgeBuilder::Build() {
    return std::make_unique<DesktopFirebaseAnalyticsBridge>();
}

}  // namespace Firebase::Analytics
