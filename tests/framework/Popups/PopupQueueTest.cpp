/*
 * Drives the popup queue inside a small scene, from adding a popup to seeing its view. A popup
 * waits in the queue until the view hosting its space is entered; then one is chosen, input is
 * blocked, and after a short delay the popup view opens. Tests add popups, move the view manager
 * and step frames by hand, then read the recorded stream of presented popups. The rule for
 * choosing is also tested alone, without a scene.
 */
#include "framework/Popups/PopupWaitingQueueStream.h"
#include "framework/Popups/PopupsInstaller.h"
#include "framework/Popups/PresentPopupStream.h"
#include "framework/ViewManager/ViewSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Popups::PopupData;
using Testing::FrameLoop;

// These are indices into views and follow the order of the AddView calls.
constexpr int Menu = 0;   // hosts space 0
constexpr int Board = 1;  // hosts nothing
constexpr int PopupView = 2;

// A scene of three views, the popup queue installed over them: entering Menu makes space 0
// ready; space 0 holds two contents, space 1 one (never hosted).
class PopupQueueTest : public Testing::ViewSceneFixture {
protected:
    void SetUp() override {
        ViewSceneFixture::SetUp();
        for (int i = 0; i < 3; ++i)
            AddView();
        Build(Board);
        Popups::PopupsInstaller::Authored authored;
        authored.popupViewBehaviour = views[PopupView].behaviour;
        for (int space = 0; space < 2; ++space) {
            Popups::SpacesDefinition definition;
            // The contents end up in one flat list: space 0 with ids 0 and 1, then space 1 with id
            // 0.
            for (int id = 0; id < (space == 0 ? 2 : 1); ++id) {
                auto& content =
                    scene->CreateGameObject("content" + std::to_string(space) + std::to_string(id));
                contents.push_back(&content);
                definition.spaces.push_back({&content, {}});
            }
            authored.spaces.push_back(definition);
        }
        // This pair is what makes Menu host space 0. Space 1 has no such pair, so its popups have
        // no view to wait for.
        authored.viewAccesses = {{Menu, 0}};
        popups = root->CreateSubContainer();
        Popups::PopupsInstaller installer(authored);
        popups->Install(installer);
        ASSERT_TRUE(popups->Start());
        queue = popups->Resolve<Popups::IPopupWaitingQueueStream>();
        // Recording starts before a test can add a popup, so no presentation is missed.
        presented = Testing::Record(popups->Resolve<Popups::IPresentingPopupStream>());
        Steps(2);
    }
    void TearDown() override {
        // The recording goes first, then the sub-container, and only then the scene and root
        // container that it was made from.
        presented.Dispose();
        popups.reset();
        ViewSceneFixture::TearDown();
    }

    // Enters Menu, lets the choice and the presentation happen, and comes back to the board.
    void EnterMenu() {
        manager->GoToView(Menu, ViewManager::Action::Click);
        // Long enough for the delay before presenting; the last test finds the popup view open
        // after 16 steps.
        Steps(20);
        // Leaving Menu makes the next call a new entry, and each entry presents at most one popup.
        manager->GoToView(Board, ViewManager::Action::Click);
        Steps(2);
    }
    std::vector<std::string> Presented() const {
        std::vector<std::string> names;
        for (const PopupData& data : presented.Values())
            names.push_back(data.name);
        return names;
    }

    std::unique_ptr<Di::Container> popups;
    std::shared_ptr<Popups::IPopupWaitingQueueStream> queue;
    Testing::Recording<PopupData> presented;
    std::vector<Engine::GameObject*> contents;
};

TEST_F(PopupQueueTest, EachEntryOfTheHostingViewPresentsTheLowestPriorityThenTheLaterOfEqualOnes) {
    queue->Add({"two", 0, 0, 2});
    queue->Add({"one", 1, 0, 1});
    queue->Add({"one again", 0, 0, 1});  // equal priority, added later: first
    // Priority 0 would win if availability did not count.
    queue->Add({"unavailable", 1, 0, 0, false});
    EnterMenu();
    EXPECT_EQ(Presented(), std::vector<std::string>{"one again"});
    EnterMenu();
    EnterMenu();
    // The fourth entry presents nothing, as only the unavailable popup was not shown.
    EnterMenu();
    EXPECT_EQ(Presented(), (std::vector<std::string>{"one again", "one", "two"}));
}

TEST(PopupChoiceTest, LowestPriorityWinsLaterOnTiesAndANegativeBestYields) {
    struct Case {
        std::vector<PopupData> waiting;
        // An index into waiting, or nullopt when no popup there belongs to space 0.
        std::optional<std::size_t> chosen;
    } cases[] = {
        {{}, std::nullopt},
        {{{"other space", 0, 1, 0}}, std::nullopt},
        {{{"a", 0, 0, 2}, {"b", 1, 0, 1}}, 1},
        {{{"a", 0, 0, 1}, {"b", 1, 0, 2}}, 0},
        {{{"a", 0, 0, 1}, {"b", 1, 0, 1}}, 1},
        {{{"negative", 0, 0, -1}, {"b", 1, 0, 5}}, 1},  // a negative best yields to any later one
        {{{"a", 0, 0, 3}, {"negative", 1, 0, -1}}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Popups::PresentPopupStream::Choose(c.waiting, 0), c.chosen) << c.waiting.size();
}

TEST_F(PopupQueueTest, APopupWhoseSpaceIsNeverHostedWaitsForever) {
    queue->Add({"never", 0, 1, 0});
    EnterMenu();
    // Opening the popup view itself does not host space 1 either.
    manager->GoToView(PopupView, ViewManager::Action::Click);
    Steps(30);
    EXPECT_TRUE(presented.Values().empty());
    // Consume succeeds only for a popup that is in the queue, so true proves that it was not
    // dropped.
    EXPECT_TRUE(queue->Consume({"never", 0, 1, 0})) << "still waiting";
}

TEST_F(PopupQueueTest, ADuplicateWhileWaitingIsRefusedWithAWarning) {
    auto lists = Testing::Record(queue);
    queue->Add({"daily", 0, 0, 1});
    queue->Add({"daily", 0, 0, 7});  // the same popup: priority does not count
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "data name: daily, id: 0, spaceId: 0, priority: 7, available: True already in "
                             "queue Popups::PopupWaitingQueueStream"))
        << (log.Lines().empty() ? "" : log.Lines().back().text);
    // The refused popup publishes no second list.
    ASSERT_EQ(lists.Values().size(), 1u);
    EXPECT_EQ(lists.Values().back().size(), 1u);
    lists.Dispose();
}

TEST_F(PopupQueueTest, PresentingBlocksInputThenShowsThePopupViewWithOnlyItsContent) {
    queue->Add({"second", 1, 0, 0, true, ViewManager::Action::Auto});
    manager->GoToView(Menu, ViewManager::Action::Click);
    Steps(2);  // the space is ready one frame after the entry, and the popup is chosen
    // Input is blocked during the delay, so a click cannot lead elsewhere before the popup opens.
    EXPECT_FALSE(views[Menu].raycaster->Enabled());
    EXPECT_TRUE(presented.Values().empty());
    Steps(6);  // 0.1 s: still waiting
    EXPECT_EQ(manager->CurrentView(), Menu);
    // That makes 16 frames since the entry, about 0.27 s at 60 frames a second.
    Steps(8);
    ASSERT_EQ(Presented(), std::vector<std::string>{"second"});
    EXPECT_EQ(manager->CurrentView(), PopupView);
    // The view change carries the popup's own action, Auto, and not the Click that opened Menu.
    EXPECT_EQ(Changes().back(), Testing::Change(PopupView, Menu, "Auto"));
    EXPECT_TRUE(views[PopupView].Shown());
    std::vector<bool> active;
    for (Engine::GameObject* content : contents)
        active.push_back(content->ActiveSelf());
    // Id 1 of space 0 is the second content in the flat list.
    EXPECT_EQ(active, (std::vector<bool>{false, true, false}));
}

}  // namespace
