/*
 * These tests start the settings scene, click fake language buttons and compare four results: the
 * localization manager's current code, the language stored for the logged user, the values on the
 * published streams and the button left non-interactable. The localization manager is one instance
 * shared through Instance(), so its language outlives the scene. A test of restoring must
 * therefore reset it by hand between Stop and Start.
 */
#include "SettingsScene.h"
#include "framework/Common/Settings/ILanguageSelectionStream.h"
#include "framework/Common/Settings/IUserLanguageSelectedStream.h"
#include "framework/Common/Settings/LanguageSelectionStream.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

using Common::User::ILanguageSelectionStream;
using Common::User::IUserLanguageSelectedStream;
using Common::User::LanguageSelectionStream;

namespace {

class LanguageSettingsTest : public Testing::SettingsScene {
protected:
    // Walks LanguageButtons instead of the map, so the ids come in a fixed order and the contact,
    // share and other-apps buttons stay out. Expecting exactly one id thus also proves that the
    // other five language buttons are enabled.
    std::vector<std::string> Disabled() {
        std::vector<std::string> ids;
        for (const char* id : LanguageButtons)
            if (!buttons[id]->IsInteractable())
                ids.push_back(id);
        return ids;
    }
    Localization::LocalizationManager& localization = Localization::LocalizationManager::Instance();
};

TEST_F(LanguageSettingsTest, TheCodesComeFromTheLanguageTable) {
    EXPECT_EQ(LanguageSelectionStream::enCode(), "en");
    EXPECT_EQ(LanguageSelectionStream::deCode(), "de");
    EXPECT_EQ(LanguageSelectionStream::frCode(), "fr");
    EXPECT_EQ(LanguageSelectionStream::itCode(), "it");
    EXPECT_EQ(LanguageSelectionStream::spCode(), "es");
    EXPECT_EQ(LanguageSelectionStream::ptCode(), "pt");
}

TEST_F(LanguageSettingsTest, AtLoginTheUsersLanguageIsPublishedAndItsButtonDisabled) {
    Start();
    auto language = Testing::Record(Get<IUserLanguageSelectedStream>());
    EXPECT_EQ(language.Values(), std::vector<std::string>{"en"});
    EXPECT_EQ(Disabled(), std::vector<std::string>{"ButtonEn"});
}

TEST_F(LanguageSettingsTest, ChoosingGermanSwitchesSavesPublishesAndMovesTheDisabledButton) {
    Start();
    auto first = Testing::Record(Get<IUserLanguageSelectedStream>());
    auto second = Testing::Record(Get<IUserLanguageSelectedStream>());
    // Starting up may flush too, so the test compares the difference across the click and not the
    // total.
    int flushes = obscured->FlushCount();

    buttons["ButtonDe"]->Click();

    EXPECT_EQ(localization.CurrentLanguageCode(), "de");
    EXPECT_EQ(LoggedUser()->Language(), "de");
    EXPECT_EQ(Stored(LoggedUser()->Guid())->language, "de");
    EXPECT_EQ(obscured->FlushCount() - flushes, 1);  // one change however many listen
    EXPECT_EQ(first.Values(), (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(second.Values(), (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(Disabled(), std::vector<std::string>{"ButtonDe"});
}

TEST_F(LanguageSettingsTest, TheCurrentLanguagesButtonChangesNothing) {
    Start();
    auto selections = Testing::Record(Get<ILanguageSelectionStream>());
    auto language = Testing::Record(Get<IUserLanguageSelectedStream>());
    int flushes = obscured->FlushCount();
    // FakeButton drops clicks while it is not interactable. Without this line the click would
    // never reach the code that has to ignore the current language.
    buttons["ButtonEn"]->SetInteractable(true);  // even if a click got through
    buttons["ButtonEn"]->Click();
    EXPECT_TRUE(selections.Values().empty());
    EXPECT_EQ(language.Values(), std::vector<std::string>{"en"});
    EXPECT_EQ(obscured->FlushCount(), flushes);
}

TEST_F(LanguageSettingsTest, EveryButtonSelectsItsLanguageAndARelaunchKeepsIt) {
    Start();
    auto selections = Testing::Record(Get<ILanguageSelectionStream>());
    // The order makes each click a real change from the language before it, starting at en. It
    // ends on de, so the language restored later differs from the en set by hand below.
    for (const char* id : {"ButtonFr", "ButtonIt", "ButtonSp", "ButtonPt", "ButtonEn", "ButtonDe"})
        buttons[id]->Click();
    EXPECT_EQ(selections.Values(), (std::vector<std::string>{"fr", "it", "es", "pt", "en", "de"}));

    Stop();
    // With the manager back on en, a de after the next Start can only come from what was stored.
    localization.SetCurrentLanguageCode("en");
    Start();
    EXPECT_EQ(localization.CurrentLanguageCode(), "de");
    EXPECT_EQ(Disabled(), std::vector<std::string>{"ButtonDe"});
}

TEST_F(LanguageSettingsTest, AfterTheSceneEndsTheButtonsAreNoLongerFollowed) {
    Start();
    Stop();
    // The buttons belong to the fixture and outlive the scene, so this click is still emitted but
    // should find no subscriber.
    buttons["ButtonFr"]->Click();
    EXPECT_EQ(localization.CurrentLanguageCode(), "en");
}

}  // namespace
