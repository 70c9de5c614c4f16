/*
 * Builds a banner by hand in a live scene, installs the notification services in a container, and
 * steps time in tenths of a second to watch the result. The tests post through
 * IInGameNotificationStream and then read the widgets: the pivot for the slide, the canvas for
 * visibility, and the label, image and check object for the content.
 * IInGameNotificationShowingStream reports when a notification starts and ends, and the fixture
 * collects this in reported. A notification lasts about five seconds, and those posted meanwhile
 * wait their turn.
 */
#include "di/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/InGameNotification/IInGameNotificationShowingStream.h"
#include "framework/InGameNotification/IInGameNotificationStream.h"
#include "framework/InGameNotification/InGameNotificationInstaller.h"
#include "rx/CompositeDisposable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using InGameNotification::IInGameNotificationShowingStream;
using InGameNotification::IInGameNotificationStream;
using InGameNotification::InGameNotificationInstaller;

// Only the size is filled in. The width tells the pictures apart and feeds the size check in the
// last test.
std::shared_ptr<const Engine::UI::Sprite> Picture(float width) {
    auto sprite = std::make_shared<Engine::UI::Sprite>();
    sprite->rect = Engine::Rect{0.0f, 0.0f, width, 64.0f};
    return sprite;
}

// The banner in a live scene, with its installers in a container, driven frame by frame.
class InGameNotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time and screen are global state, so values left by an earlier test would otherwise
        // carry over.
        Engine::Time::Reset();
        Engine::Screen::Reset();
        scene = std::make_unique<Engine::Scene>("notifications");
        auto& root = Engine::UI::CreateCanvas(*scene, "Overlay");
        auto& banner = Engine::UI::CreateUiElement(root, "Banner", {1000.0f, 170.0f});
        auto& picto = Engine::UI::CreateUiElement(banner, "Picto", {100.0f, 100.0f});
        auto& text = Engine::UI::CreateUiElement(banner, "Text", {700.0f, 100.0f});
        check = &Engine::UI::CreateUiElement(banner, "Check", {100.0f, 100.0f});
        canvas = root.GetComponent<Engine::UI::Canvas>();
        rect = banner.GetComponent<Engine::UI::RectTransform>();
        // A neutral start makes the effect of installing visible: y has to move to 0 while x stays
        // at 0.5.
        rect->SetPivot({0.5f, 0.5f});
        image = &picto.AddComponent<Engine::UI::Image>();
        label = &text.AddComponent<Engine::UI::Text>();
    }
    void TearDown() override {
        // The installed services were given pointers to widgets in the scene, so the container has
        // to go first.
        container.reset();
        scene.reset();
        Engine::Time::Reset();
    }
    // Can be called again within a test, which replaces the container and its services. The scene,
    // the widgets and the entries in reported stay.
    void Install(std::shared_ptr<const Engine::UI::Sprite> defaultPicto) {
        container = std::make_unique<Di::Container>();
        container->Bind<Rx::CompositeDisposable>().AsSingle();
        InGameNotificationInstaller::Authored authored{image, label, rect, canvas, std::move(defaultPicto),
                                                       check};
        container->Install<InGameNotification::InGameNotificationSceneInstaller>();
        container->Install<InGameNotificationInstaller>(authored);
        ASSERT_TRUE(container->Start());
        notifications = container->Resolve<IInGameNotificationStream>();
        // Subscribing reports nothing by itself: the first entry in reported is the true of the
        // first notification.
        container->Resolve<IInGameNotificationShowingStream>()->Subscribe(
            [this](bool showing) { reported.push_back(showing); });
    }
    void Seconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product a hair below 23
        // still gives 23 frames for 2.3 seconds.
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) {
            // The running total continues across calls, because BeginFrame takes the clock reading
            // as well as the length of the frame.
            real += 0.1;
            Engine::Time::BeginFrame(0.1, real);
            scene->Update();
            scene->LateUpdate();
        }
    }

    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Di::Container> container;
    // These five pointers are not owned here. They refer to objects built in the scene and are
    // valid only while it exists.
    Engine::UI::Canvas* canvas = nullptr;
    Engine::UI::RectTransform* rect = nullptr;
    Engine::UI::Image* image = nullptr;
    Engine::UI::Text* label = nullptr;
    Engine::GameObject* check = nullptr;
    std::shared_ptr<IInGameNotificationStream> notifications;
    std::vector<bool> reported;
    double real = 0.0;
};

TEST_F(InGameNotificationTest, TheBannerSlidesInHoldsSlidesOutAndHidesAfterFiveSeconds) {
    Install(nullptr);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_FLOAT_EQ(rect->Pivot().y, 0.0f);
    EXPECT_FLOAT_EQ(rect->Pivot().x, 0.5f);

    notifications->ShowNotification("New best score: 120!");
    Seconds(0.1);
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(label->GetText(), "New best score: 120!");
    // Counted from the post, the checks fall at 1.1 s (slid in), 3.4 s (still held), 4.1 s (slid
    // out) and 5.1 s (hidden).
    Seconds(1.0);
    EXPECT_FLOAT_EQ(rect->Pivot().y, 1.0f);  // in view
    Seconds(2.3);
    EXPECT_FLOAT_EQ(rect->Pivot().y, 1.0f);  // held until 3.5 s
    Seconds(0.7);
    EXPECT_FLOAT_EQ(rect->Pivot().y, 0.0f);  // out of view again at 4 s
    // The canvas stays on for a while after the banner has left the view, so the pivot alone does
    // not say whether a notification is over.
    EXPECT_TRUE(canvas->Enabled());
    Seconds(1.0);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

TEST_F(InGameNotificationTest, ThreeNotificationsPostedInOneFrameAreShownOneAfterTheOther) {
    Install(nullptr);
    notifications->ShowNotification("first");
    notifications->ShowNotification("second");
    notifications->ShowNotification("third");
    std::vector<std::string> seen;
    // Three notifications of five seconds take fifteen, and the sixteenth look falls after the
    // last has ended. One look a second is enough to catch each text.
    for (int second = 0; second < 16; ++second) {
        Seconds(1.0);
        // The label is read only while the canvas is on, and a text is noted only when it differs
        // from the last one, so five looks at "first" add one entry.
        if (canvas->Enabled() && (seen.empty() || seen.back() != label->GetText()))
            seen.push_back(label->GetText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "third"}));
    // The state drops to false between two notifications even when another is already waiting.
    EXPECT_EQ(reported, (std::vector<bool>{true, false, true, false, true, false}));

    // Once all have gone, the next one shows at once.
    notifications->ShowNotification("fourth");
    Seconds(0.1);
    EXPECT_EQ(label->GetText(), "fourth");
    EXPECT_TRUE(canvas->Enabled());
}

TEST_F(InGameNotificationTest, ThePictureTheTextAlignmentAndTheCheckMarkFollowEachNotification) {
    const auto fallback = Picture(80.0f);
    const auto own = Picture(120.0f);
    struct Case {
        const char* name;
        std::shared_ptr<const Engine::UI::Sprite> defaultPicto;
        std::shared_ptr<const Engine::UI::Sprite> picto;
        std::string text;
        bool checked;
        std::shared_ptr<const Engine::UI::Sprite> shownPicto;
        Engine::UI::HorizontalAlignment alignment;
    };
    // A notification's own picture wins over the default, and the default fills in when there is
    // none. Without either, the image is switched off and the text is justified instead of left
    // aligned. Empty text switches off the label but leaves the alignment to the picture.
    const Case cases[] = {
        {"own picture", fallback, own, "Bonus", true, own, Engine::UI::HorizontalAlignment::Left},
        {"default picture", fallback, nullptr, "Bonus", false, fallback,
         Engine::UI::HorizontalAlignment::Left},
        {"no picture at all", nullptr, nullptr, "Bonus", false, nullptr,
         Engine::UI::HorizontalAlignment::Justified},
        {"empty text", fallback, nullptr, "", false, fallback, Engine::UI::HorizontalAlignment::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default picture is an argument of the installer, so each case needs a new container.
        Install(c.defaultPicto);
        notifications->ShowNotification(c.text, c.picto, c.checked, glm::vec3(2.0f, 1.5f, 1.0f));
        Seconds(0.1);
        EXPECT_EQ(image->Sprite(), c.shownPicto);
        EXPECT_EQ(image->Enabled(), c.shownPicto != nullptr);
        EXPECT_EQ(label->Enabled(), !c.text.empty());
        EXPECT_EQ(label->Horizontal(), c.alignment);
        EXPECT_EQ(check->ActiveSelf(), c.checked);
        EXPECT_FLOAT_EQ(image->GameObject().Transform().LocalScale().x, 2.0f);
        // The picture's width is doubled by the x scale of 2: 120 becomes 240 for the own picture
        // and 80 becomes 160 for the default.
        if (c.shownPicto) {
            EXPECT_FLOAT_EQ(image->GameObject().GetComponent<Engine::UI::RectTransform>()->SizeDelta().x,
                            c.shownPicto->rect.width * 2.0f);
        }
        // Lets this notification run to its end, so the next case starts with a hidden banner.
        Seconds(5.0);
    }
}

}  // namespace
