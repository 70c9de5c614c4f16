#pragma once

#include "di/Access.h"
#include "framework/Advertising/BannerStreams.h"
#include "framework/Common/Rx/SimpleStream.h"
#include "framework/ViewManager/IViewChangedStream.h"

#include <memory>

// The game's say on the banner: it stays off while the settings screen shows, whose bottom row
// (the back button, the share and other-games links) it would cover on every shape; elsewhere the
// screens keep their bottom free for it or lift what sits there.
class ScreenBannerVeto : public Common::Rx::SimpleStream<bool>, public Ads::IBannerCanBeShownStream {
public:
    using Common::Rx::SimpleStream<bool>::Subscribe;

    // Whether the banner may show over the view of that id.
    static bool AllowedOver(int viewId);

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ViewManager::IViewChangedStream> viewChangedStream);
};
