#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/Localization/LocalizationManager.h"
#include "game/Scene/LoadingScene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path Content = std::filesystem::path(VARNEL_CONTENT_DIR);

// The consent question comes before the game loads anything: its labels must show their texts
// from the loading screen's own tables, in the interface language.
TEST(LoadingSceneTest, TheConsentPanelShowsItsTextsBeforeTheGameLoads) {
    Localization::LocalizationManager::Instance().Reset();
    auto scene = LoadingScene::Create(Content);
    ASSERT_NE(scene, nullptr);
    const BuiltView& consent = scene->Consent();
    for (const char* name : {"ConsentTitle", "ButtonConsentAccept"}) {
        auto found = consent.elements.find(name);
        ASSERT_NE(found, consent.elements.end()) << name;
        Engine::Transform* label = found->second->Transform().Find(std::string(name) + "Label");
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->GameObject().ActiveSelf()) << name << " is held back";
        auto* text = label->GameObject().GetComponent<Engine::UI::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->GetText().empty()) << name;
    }
    EXPECT_EQ(consent.elements.at("ConsentTitle")
                  ->Transform()
                  .Find("ConsentTitleLabel")
                  ->GameObject()
                  .GetComponent<Engine::UI::Text>()
                  ->GetText(),
              "Your privacy");
    Localization::LocalizationManager::Instance().Reset();
}

// The question reads as a modal: nothing of the loading screen but its backdrop shows through the
// panel's veil, and the logo and bar come back once it is answered.
TEST(LoadingSceneTest, TheLoadingScreensElementsHideWhileTheQuestionShows) {
    auto scene = LoadingScene::Create(Content);
    ASSERT_NE(scene, nullptr);
    const BuiltView& loading = scene->Loading();
    ASSERT_TRUE(loading.elements.count("Title"));
    auto shownElements = [&loading] {
        int shown = 0;
        for (const auto& [name, element] : loading.elements)
            shown += element->ActiveSelf() ? 1 : 0;
        return shown;
    };
    const int all = static_cast<int>(loading.elements.size());
    EXPECT_EQ(shownElements(), all);
    scene->PlayConsent();
    EXPECT_EQ(shownElements(), 0);
    scene->HideConsent();
    EXPECT_EQ(shownElements(), all);
    Localization::LocalizationManager::Instance().Reset();
}

}  // namespace
