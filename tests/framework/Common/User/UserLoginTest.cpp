/*
 * Plays the launch of the game as far as the logged-in user. Launch builds a new container, starts
 * it and takes the user from the logged-user stream, while the sandbox's in-memory stores carry
 * the data from one launch to the next. The tests therefore arrange the stores first, launch once
 * or twice, and compare the user with what was stored. The last test uses the stream on its own,
 * without a container.
 */
#include "UserSandbox.h"
#include "di/Container.h"
#include "framework/Common/User/LoggedUserInstaller.h"
#include "framework/Common/User/UserLoggedStream.h"
#include "framework/Common/User/UserLoginController.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

using Common::User::IUserLoggedStream;
using Common::User::User;
using Common::User::UserData;
using Common::User::UserLoginController;
using Engine::LogLevel;

namespace {

class UserLoginTest : public Testing::UserSandbox {
protected:
    // One launch of the game scene: a fresh container over the same stores.
    std::shared_ptr<User> Launch() {
        Di::Container application;
        application.Install<Common::User::LoggedUserInstaller>();
        application.Bind<Common::ApplicationConfig>().FromInstance(config);
        application.Bind<Engine::IWallClock>().FromInstance(
            std::static_pointer_cast<Engine::IWallClock>(clock));
        // Nothing here resolves the controller, so it has to be created by Start itself; otherwise
        // no user would be logged.
        application.Bind<UserLoginController>().AsSingle().NonLazy();
        EXPECT_TRUE(application.Start());
        // The recording starts after the login has happened and relies on the stream replaying it.
        // One launch must log exactly one user.
        auto users = Testing::Record(application.Resolve<IUserLoggedStream>());
        EXPECT_EQ(users.Values().size(), 1u);
        // Null keeps an empty recording from being read with back(); callers assert on the result
        // before using it.
        return users.Values().empty() ? nullptr : users.Values().back();
    }
};

TEST_F(UserLoginTest, AFirstLaunchCreatesTheUserAndARelaunchFindsItAgain) {
    auto first = Launch();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Credits(), 10);
    EXPECT_EQ(obscured->GetString(UserData::GuidPrefsKey), first->Guid());
    // Both calls save, so the second launch can find them: 10 starting credits + 7 = 17.
    first->DailyBonusReceived(7);
    first->SetProgression(3);

    auto again = Launch();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Guid(), first->Guid());
    EXPECT_EQ(again->Credits(), 17);
    EXPECT_EQ(again->Progression(), 3);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UserLoginTest, AnUnreadableRecordIsReplacedByANewUser) {
    auto first = Launch();
    const std::vector<std::uint8_t> garbage{0x01, 0x02, 0x03};
    // The guid key still points at this record, but its three bytes don't parse as a user.
    obscured->SetBytes(first->Guid(), garbage);

    auto replaced = Launch();
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced->Guid(), first->Guid());
    EXPECT_EQ(replaced->Credits(), 10);
    EXPECT_EQ(obscured->GetString(UserData::GuidPrefsKey), replaced->Guid());
    EXPECT_EQ(obscured->GetBytes(first->Guid()), garbage);  // left where it was, never read again
    // The single error comes from the unreadable record; the replacement itself logs none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(UserLoginTest, AGuidWithoutARecordGivesANewUser) {
    obscured->SetString(UserData::GuidPrefsKey, "4f0c9b66-0000-4000-8000-000000000000");
    auto user = Launch();
    ASSERT_TRUE(user);
    EXPECT_NE(user->Guid(), "4f0c9b66-0000-4000-8000-000000000000");
    EXPECT_TRUE(log.Lines().empty());  // a miss is no error
}

TEST_F(UserLoginTest, AStoredUserSetsTheInterfaceLanguage) {
    UserData stored;
    stored.guid = "a-stored-user";
    // Version 3 is the current one, so the record is taken over without an upgrade.
    stored.version = 3;
    stored.language = "es";
    Common::DataStorage::SaveToObscuredPref(stored.guid, stored);
    obscured->SetString(UserData::GuidPrefsKey, stored.guid);

    auto user = Launch();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Guid(), "a-stored-user");
    // The sandbox starts in English, so "es" can only have come from the stored record.
    EXPECT_EQ(Localization::LocalizationManager::Instance().CurrentLanguageCode(), "es");
}

TEST_F(UserLoginTest, TheLoggedStreamReplaysEveryLoggedUserToLateSubscribers) {
    auto stream = std::make_shared<Common::User::UserLoggedStream>();
    UserData a, b;
    a.guid = "a";
    a.version = 3;
    b.guid = "b";
    b.version = 3;
    // One recording begins before the two logins and one after them; both must see the same users
    // in the same order.
    auto early = Testing::Record(stream);
    stream->Log(std::make_shared<User>(a));
    stream->Log(std::make_shared<User>(b));
    auto late = Testing::Record(stream);

    auto guids = [](const std::vector<std::shared_ptr<User>>& users) {
        std::vector<std::string> out;
        for (const auto& u : users)
            out.push_back(u->Guid());
        return out;
    };
    EXPECT_EQ(guids(early.Values()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(guids(late.Values()), (std::vector<std::string>{"a", "b"}));
    // The stream stays open after its replay, so a later login could still arrive.
    EXPECT_FALSE(late.recorder->Completed());
}

}  // namespace
