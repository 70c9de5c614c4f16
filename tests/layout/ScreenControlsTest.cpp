// The settings controls as the layout builds them show their state: each toggle its "on" or
// "off" icon and background, the chosen language a check mark without the greyed look of a
// control that cannot be used.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "framework/Common/UI/Widgets/AnimationPreClickButton.h"
#include "framework/Common/UI/Widgets/ImprovedToggle.h"
#include "game/Scene/ChoiceMark.h"
#include "game/Scene/ViewBuilder.h"
#include "game/Scene/ViewLayout.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path Content = VARNEL_CONTENT_DIR;

// Builds only the Settings view, afresh for each test, so the toggle and button states one test
// leaves behind do not reach the next.
class SettingsControls : public testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetResolution(540, 960);
        auto layout = ViewLayout::FromFile(Content / ViewLayout::RelativePath);
        ASSERT_TRUE(layout) << layout.Error();
        _layout = layout.Value();
        auto panels = Engine::UI::SpriteAtlas::Load(Content / "ui/panels.json");
        auto icons = Engine::UI::SpriteAtlas::Load(Content / "ui/icons.json");
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on
        // _settings being built.
        ASSERT_TRUE(panels && icons);
        ViewAssets assets;
        assets.panels = panels.Value();
        assets.icons = icons.Value();
        _builder = std::make_unique<ViewBuilder>(_scene, _layout, assets);
        _settings = _builder->Build("Settings");
    }
    // The resolution is global state and would otherwise carry over into later tests.
    void TearDown() override { Engine::Screen::Reset(); }

    Engine::GameObject& Element(const std::string& name) {
        auto it = _settings.elements.find(name);
        EXPECT_NE(it, _settings.elements.end()) << name;
        return *it->second;
    }
    // The alpha of a graphic on a child of `element`, -1 when there is none.
    float ChildAlpha(const std::string& element, const std::string& child) {
        Engine::Transform* found = Element(element).Transform().Find(child);
        const auto* image =
            found != nullptr ? found->GameObject().GetComponent<Engine::UI::Image>() : nullptr;
        // -1 equals neither 0 nor 1, so a missing child fails the check whether it was expected to
        // be shown or hidden.
        return image != nullptr ? image->Color().a : -1.0f;
    }

    // Members are destroyed in reverse order, so the builder goes before the scene and the layout
    // it was constructed with. Keep these two declared ahead of it.
    Engine::Scene _scene{"Controls"};
    ViewLayout _layout;
    std::unique_ptr<ViewBuilder> _builder;
    BuiltView _settings;
};

TEST_F(SettingsControls, EachToggleShowsTheIconAndBackgroundOfItsState) {
    for (const char* name : {"ToggleSound", "ToggleVibration", "ToggleGDPR"}) {
        auto* toggle = Element(name).GetComponent<Common::UI::ImprovedToggle>();
        const auto* background = Element(name).GetComponent<Engine::UI::Image>();
        ASSERT_NE(toggle, nullptr) << name;
        ASSERT_NE(background, nullptr) << name;
        // Going on, off and on again covers the change in both directions, whatever state the
        // toggle was built in.
        for (const bool on : {true, false, true}) {
            toggle->SetSelected(on);
            // Exactly one set is visible. When on, the "Icon" child and the element's own
            // background have alpha 1 and the "IconOff" and "Off" children 0; when off, the values
            // swap.
            const float shown = on ? 1.0f : 0.0f;
            EXPECT_FLOAT_EQ(ChildAlpha(name, std::string(name) + "Icon"), shown) << name << " on " << on;
            EXPECT_FLOAT_EQ(ChildAlpha(name, std::string(name) + "IconOff"), 1.0f - shown)
                << name << " on " << on;
            EXPECT_FLOAT_EQ(ChildAlpha(name, std::string(name) + "Off"), 1.0f - shown)
                << name << " on " << on;
            EXPECT_FLOAT_EQ(background->Color().a, shown) << name << " on " << on;
        }
    }
}

TEST_F(SettingsControls, TheChosenLanguageIsCheckedAndNotGreyed) {
    for (const char* name : {"ButtonEn", "ButtonDe", "ButtonPt"}) {
        auto* button = Element(name).GetComponent<Common::UI::AnimationPreClickButton>();
        auto* mark = Element(name).GetComponent<ChoiceMark>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_NE(mark, nullptr) << name;
        for (const bool chosen : {true, false}) {
            // The chosen language is the button that cannot be pressed, so the mark is driven
            // through the interactable flag. Refresh has to follow it to pick up the new state.
            button->SetInteractable(!chosen);
            mark->Refresh();
            EXPECT_EQ(mark->Shown(), chosen) << name;
            EXPECT_FLOAT_EQ(ChildAlpha(name, std::string(name) + "Chosen"), chosen ? 1.0f : 0.0f) << name;
            const auto* background = Element(name).GetComponent<Engine::UI::Image>();
            ASSERT_NE(background, nullptr);
            // Holds for both values of chosen: the button must keep its normal colour even while
            // it is not interactable.
            EXPECT_EQ(background->Tint(), button->Colors().normalColor) << name << " looks disabled";
        }
    }
}

}  // namespace
