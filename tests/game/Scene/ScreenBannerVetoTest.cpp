/*
 * Feeds view changes by hand to a ScreenBannerVeto made by the container and checks which banner
 * permissions its subscriber receives.
 */
#include "di/Container.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "framework/ViewManager/ViewConstants.h"
#include "game/Scene/Ads/ScreenBannerVeto.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ViewIds = ViewManager::ViewConstants;

// The subject gives the test OnNext, and the interface lets the container bind the same object as
// the veto's source.
class ViewChanges : public Common::Rx::SubjectStream<ViewManager::ViewChangeData>,
                    public ViewManager::IViewChangedStream {
public:
    using Common::Rx::SubjectStream<ViewManager::ViewChangeData>::Subscribe;
};

TEST(ScreenBannerVetoTest, TheBannerGoesAwayOverTheSettingsAndComesBackWhenTheyClose) {
    Di::Container container;
    auto changes = std::make_shared<ViewChanges>();
    container.Bind<ViewManager::IViewChangedStream>().FromInstance(changes);
    container.BindInterfacesAndSelfTo<ScreenBannerVeto, Ads::IBannerCanBeShownStream>().AsSingle();
    ASSERT_TRUE(container.Start());
    std::vector<bool> allowed;
    ::Rx::Disposable subscription = container.Resolve<Ads::IBannerCanBeShownStream>()->Subscribe(
        [&](bool value) { allowed.push_back(value); });
    // The first id is the view being entered. Subscribing gives true, the first two changes keep
    // it, Settings gives false, and the return to Splash gives true: three values from four
    // changes.
    changes->OnNext({ViewIds::Gameboard, ViewIds::Splash, "Click"});
    changes->OnNext({ViewIds::Splash, ViewIds::Gameboard, "Auto"});
    changes->OnNext({ViewIds::Settings, ViewIds::Splash, "Click"});
    changes->OnNext({ViewIds::Splash, ViewIds::Settings, "Back"});
    EXPECT_EQ(allowed, (std::vector<bool>{true, false, true})) << "starts allowed, repeats dropped";
    subscription.Dispose();
}

}  // namespace
