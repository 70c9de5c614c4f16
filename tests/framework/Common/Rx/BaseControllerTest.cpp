/*
 * A small controller records the scores it receives, and the tests check when its subscriptions
 * begin and end. Init builds the stream, Initialize subscribes and stores the subscription in the
 * inherited disposable, and Dispose or destruction releases it.
 */
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/Rx/ContextDisposable.h"
#include "rx/Observable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ScoreController : public Common::Rx::BaseController {
public:
    void Init(Rx::Observable<int> scores) {
        // Do only attaches the recording step, so nothing reaches seen until Initialize
        // subscribes.
        _scores = scores.Do([this](int v) { seen.push_back(v); });
    }
    void Initialize() override { _disposable->Add(_scores.Subscribe()); }
    void SubscribeLate(Rx::Observable<int> more) {
        // The callback holds this, so the subscription must end before the controller does. Adding
        // it to the inherited disposable ties the two together.
        _disposable->Add(more.Subscribe([this](int v) { seen.push_back(v); }));
    }

    std::vector<int> seen;

private:
    Rx::Observable<int> _scores;
};

TEST(BaseControllerTest, DisposeReleasesEverySubscriptionAndTwiceIsHarmless) {
    Rx::Subject<int> scores;
    ScoreController controller;
    controller.Init(scores);
    controller.Initialize();
    scores.OnNext(1);
    controller.Dispose();
    controller.Dispose();
    // Sent after two Dispose calls: the value must not be recorded, and the second call must do no
    // harm.
    scores.OnNext(2);
    EXPECT_EQ(controller.seen, (std::vector<int>{1}));
    EXPECT_FALSE(scores.HasObservers());

    // A subscription made after Dispose is disposed at once.
    controller.SubscribeLate(scores);
    scores.OnNext(3);
    EXPECT_EQ(controller.seen, (std::vector<int>{1}));
}

TEST(BaseControllerTest, DestroyingAControllerEndsItsSubscriptions) {
    Rx::Subject<int> scores;
    {
        ScoreController controller;
        controller.Init(scores);
        controller.Initialize();
    }
    EXPECT_FALSE(scores.HasObservers());
    scores.OnNext(1);  // would call back into the destroyed controller otherwise
}

TEST(BaseControllerTest, PlaysTheContainersRoles) {
    // Checked at compile time: these bases let a container initialize and dispose the controller
    // through interfaces alone.
    static_assert(std::is_base_of_v<Di::IInitializable, ScoreController>);
    static_assert(std::is_base_of_v<Rx::IDisposable, ScoreController>);
    static_assert(std::is_base_of_v<Engine::Component, Common::Rx::ContextDisposable>);
}

}  // namespace
