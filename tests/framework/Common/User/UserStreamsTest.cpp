/*
 * Checks the streams that turn progression pushes, hint requests and button clicks into changes of
 * the logged user. Sources are subjects pushed by hand, and the streams under test are built and
 * injected without a container. A pushed progression reaches the user and the store through a
 * controller, while a hint request is paid from the balance once a user, a level and a cost are
 * known. Recorders act as listeners, which matters because hint requests are paid only while
 * someone listens.
 */
#include "UserSandbox.h"
#include "framework/Common/Rx/SubjectStream.h"
#include "framework/Common/User/SimpleUserWantsToUseHint.h"
#include "framework/Common/User/UserLoggedStream.h"
#include "framework/Common/User/UserProgressController.h"
#include "framework/Common/User/UserProgressStream.h"
#include "framework/Common/User/UserUsedHints.h"
#include "framework/Common/User/UserWantsToUseHintsByButtonStream.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

using Common::LevelDesign::ILevelInitializedStream;
using Common::LevelDesign::Level;
using Common::LevelDesign::LevelStartData;
using Common::User::HintConfig;
using Common::User::IHintConfigStream;
using Common::User::IUserWantsToUseHint;
using Common::User::User;
using Common::User::UserLoggedStream;
using Common::User::UserProgressController;
using Common::User::UserProgressStream;
using Common::User::UserUsedHints;

namespace {

// Test doubles of the streams the user features follow: pushed by hand.
class LevelInitialized final : public Common::Rx::SubjectStream<LevelStartData>,
                               public ILevelInitializedStream {
public:
    using Common::Rx::SubjectStream<LevelStartData>::Subscribe;
};
class HintConfigs final : public Common::Rx::SubjectStream<HintConfig>, public IHintConfigStream {
public:
    using Common::Rx::SubjectStream<HintConfig>::Subscribe;
};
class HintRequests final : public Common::Rx::SubjectStream<Rx::Unit>, public IUserWantsToUseHint {
public:
    using Common::Rx::SubjectStream<Rx::Unit>::Subscribe;
};

// The container's calls, made by hand.
template <class T, class... A>
std::shared_ptr<T> Injected(std::shared_ptr<Rx::CompositeDisposable> context, A... dependencies) {
    // Default construction followed by injection in two steps: the base class first, where the
    // type has an InjectBase taking the context, then the type's own init method. The requires
    // test is made at compile time, so types without that base method still compile.
    auto stream = std::make_shared<T>();
    if constexpr (requires { stream->InjectBase(context); })
        stream->InjectBase(context);
    (stream.get()->*Di::Access::InitMethod<T>())(std::move(dependencies)...);
    return stream;
}

class UserStreamsTest : public Testing::UserSandbox {
protected:
    // The user starts with the sandbox's 10 credits and is saved on creation, so Stored finds a
    // record straight away.
    std::shared_ptr<User> LogNewUser() {
        auto user = std::make_shared<User>(config, clock);
        logged->Log(user);
        return user;
    }

    // The progression stream with the controller that stores what is pushed, as UserInstaller binds them.
    std::shared_ptr<UserProgressStream> ProgressWithController() {
        auto userLogged = std::static_pointer_cast<Common::User::IUserLoggedStream>(logged);
        auto progress = Injected<UserProgressStream>(context, userLogged);
        // Kept in the fixture because the tests hold only the returned stream; as a local, this
        // pointer would be gone on return. The progress stream is made first since the controller
        // takes it as a dependency.
        controller = Injected<UserProgressController>(
            context, std::static_pointer_cast<Common::User::IUserProgressPushed>(progress), userLogged);
        // Called by hand after injection, before the tests push a progression.
        controller->Initialize();
        return progress;
    }

    std::shared_ptr<Rx::CompositeDisposable> context = std::make_shared<Rx::CompositeDisposable>();
    std::shared_ptr<UserLoggedStream> logged = std::make_shared<UserLoggedStream>();
    std::shared_ptr<UserProgressController> controller;
};

// A new listener gets the current progression, not the history: the first one sees 4 and then 5,
// the late one just 5. The push also reaches the user and the stored record before Progress
// returns.
TEST_F(UserStreamsTest, ProgressStartsFromTheLoggedUserAndPublishesWhatIsPushed) {
    auto progress = ProgressWithController();
    auto user = LogNewUser();
    user->SetProgression(4);

    auto first = Testing::Record(progress);
    EXPECT_EQ(first.Values(), std::vector<std::int32_t>{4});
    progress->Progress(5);
    EXPECT_EQ(user->Progression(), 5);
    EXPECT_EQ(Stored(user->Guid())->progression, 5);
    auto late = Testing::Record(progress);
    EXPECT_EQ(first.Values(), (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(late.Values(), std::vector<std::int32_t>{5});
    context->Dispose();
}

// Storing is the controller's: it must not wait for someone to listen to the progression.
TEST_F(UserStreamsTest, APushedProgressionIsStoredWhetherOrNotAnyoneListens) {
    auto progress = ProgressWithController();
    progress->Progress(9);  // no user yet: dropped
    // The 9 pushed above is not kept for later, so the new user still starts from 0.
    auto user = LogNewUser();
    EXPECT_EQ(user->Progression(), 0);

    progress->Progress(5);  // nobody has ever subscribed to the stream
    EXPECT_EQ(user->Progression(), 5);
    EXPECT_EQ(Stored(user->Guid())->progression, 5);
    auto values = Testing::Record(progress);
    EXPECT_EQ(values.Values(), std::vector<std::int32_t>{5});
    values.Dispose();

    progress->Progress(6);
    EXPECT_EQ(Stored(user->Guid())->progression, 6);
    // Storing rests on the controller alone: once it is disposed, the push of 7 leaves the user at
    // 6.
    controller->Dispose();
    progress->Progress(7);  // the controller has ended with its context
    EXPECT_EQ(user->Progression(), 6);
    context->Dispose();
}

// The listener is there before the user. The pushed 3 reaches neither the listener nor the user
// who logs in later, so the first value recorded is that user's own 0.
TEST_F(UserStreamsTest, ProgressPushedBeforeAnyUserIsDropped) {
    auto progress = ProgressWithController();
    auto values = Testing::Record(progress);
    progress->Progress(3);
    EXPECT_TRUE(values.Values().empty());
    auto user = LogNewUser();
    EXPECT_EQ(user->Progression(), 0);
    EXPECT_EQ(values.Values(), std::vector<std::int32_t>{0});
    context->Dispose();
}

// Requests that come before the user, the level and the cost are all known produce no value at
// all, which is why just three results are recorded for the many requests sent. A refusal for lack
// of credits does produce one: false.
TEST_F(UserStreamsTest, AHintRequestNeedsAUserALevelAndACostAndIsPaidOncePerRequest) {
    auto requests = std::make_shared<HintRequests>();
    auto levels = std::make_shared<LevelInitialized>();
    auto costs = std::make_shared<HintConfigs>();
    auto used = Injected<UserUsedHints>(context, std::static_pointer_cast<IUserWantsToUseHint>(requests),
                                        std::static_pointer_cast<Common::User::IUserLoggedStream>(logged),
                                        std::static_pointer_cast<ILevelInitializedStream>(levels),
                                        std::static_pointer_cast<IHintConfigStream>(costs));
    // Recording starts before the user exists. Starting credits are no movement and a refused hint
    // makes none either, so the two entries checked below are the two paid hints.
    auto movements = Testing::Record(User::GetCreditMovement());

    requests->OnNext({});  // nobody listens: nothing is spent
    auto a = Testing::Record(used);
    // A second listener shows that the work is shared. If each listener paid on its own, the first
    // request would already take 8 of the 10 credits.
    auto b = Testing::Record(used);
    requests->OnNext({});  // no user yet
    auto user = LogNewUser();
    requests->OnNext({});  // no level yet
    levels->OnNext(LevelStartData(Level{7, 7, 7, Level::LatticeType::normal}));
    requests->OnNext({});  // no cost yet
    costs->OnNext(HintConfig{4});
    requests->OnNext({});
    requests->OnNext({});
    requests->OnNext({});  // 10 - 4 - 4 leaves 2: refused

    EXPECT_EQ(a.Values(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(b.Values(), a.Values());
    EXPECT_EQ(user->Credits(), 2);
    EXPECT_EQ(user->GetUsedHint(), 2);
    ASSERT_EQ(movements.Values().size(), 2u);
    EXPECT_EQ(movements.Values()[0].objectId, "7");

    a.Dispose();
    b.Dispose();
    // At a cost of 1 the remaining 2 credits would cover the hint, so the unchanged balance comes
    // from having no listeners, not from lack of funds.
    costs->OnNext(HintConfig{1});
    requests->OnNext({});  // nobody listens any more
    EXPECT_EQ(user->Credits(), 2);
}

// Clicks pass through two streams, first the button stream and then the simple one. Two listeners
// at the end must still share one subscription to the click source.
TEST_F(UserStreamsTest, HintButtonClicksBecomeSharedRequests) {
    Rx::Subject<Rx::Unit> clicks;
    int subscriptions = 0;
    // Defer runs its function once for each subscription, which makes the counter show how often
    // the source is subscribed to.
    auto counted = Rx::Defer([&] {
        ++subscriptions;
        return clicks.AsObservable();
    });
    auto byButton = std::make_shared<Common::User::UserWantsToUseHintsByButtonStream>();
    (byButton.get()->*Di::Access::InitMethod<Common::User::UserWantsToUseHintsByButtonStream>())(
        Di::Id<"UserWantsToUseHintsByButton", Rx::Observable<Rx::Unit>>(
            std::make_shared<Rx::Observable<Rx::Unit>>(counted)));
    auto simple = std::make_shared<Common::User::SimpleUserWantsToUseHint>();
    (simple.get()->*Di::Access::InitMethod<Common::User::SimpleUserWantsToUseHint>())(
        std::static_pointer_cast<Common::User::IUserWantsToUseHintsByButtonStream>(byButton));

    auto a = Testing::Record(simple);
    auto b = Testing::Record(simple);
    clicks.OnNext({});
    EXPECT_EQ(subscriptions, 1);
    EXPECT_EQ(a.Values().size(), 1u);
    EXPECT_EQ(b.Values().size(), 1u);
}

}  // namespace
