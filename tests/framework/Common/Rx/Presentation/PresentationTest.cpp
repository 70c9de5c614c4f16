/*
 * The tests build small scenes and check components that turn streams and numbers into visible
 * state. A display subscribes to its stream when first enabled, so each scene object is made
 * inactive, given its stream and then activated. The count text also listens for language changes
 * and writes its last count again in the new language. The progress bar maps one progression onto
 * two groups of parts, and its tests read the result from the images and the anchor. The
 * localization manager is shared by the whole process, so the tests that use it reset it.
 */
#include "../../Anim/FrameDriver.h"

#include "di/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Common/Rx/Presentation/IntTextComponentObservableBehaviourImpl.h"
#include "framework/Common/Rx/Presentation/ProgressBarBehaviour.h"
#include "framework/Common/Rx/Presentation/ProgressBarParts.h"
#include "framework/Localization/LocalizationManager.h"
#include "rx/Subject.h"
#include "support/LogCapture.h"

#include <map>
#include <vector>

namespace {

using namespace Common::UI;
using Testing::FrameDriver;

// A display of a subject's values that counts what it showed.
class Counter : public Common::Rx::ComponentObservableBehaviour<int, Engine::UI::Text> {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Counter>(*this); }
    void Init(::Rx::Observable<int> source) {
        // Recording sits inside the stream, so shown fills only while the display holds a
        // subscription and would count a value twice if it subscribed twice.
        SetObservable(source.Do([this](int v) { shown.push_back(v); }));
    }
    Engine::UI::Text* Component() const { return component; }
    std::vector<int> shown;
};

class PresentationTest : public FrameDriver {};

TEST_F(PresentationTest, ADisplaySubscribesWhenFirstEnabledAndStopsOnlyWhenDestroyed) {
    ::Rx::Subject<int> source;
    auto& object = scene->CreateGameObject("Score");
    // An active object would enable the display as soon as it was added, before Init had given it
    // a stream.
    object.SetActive(false);
    auto& text = object.AddComponent<Engine::UI::Text>();
    auto& counter = object.AddComponent<Counter>();
    counter.Init(source.AsObservable());
    source.OnNext(1);  // not enabled yet
    object.SetActive(true);
    // The display found the text that sits on its own game object. Nothing passed it in.
    EXPECT_EQ(counter.Component(), &text);
    source.OnNext(2);
    counter.SetEnabled(false);
    source.OnNext(3);  // disabled, still shown
    // Enabling again must not subscribe a second time. The list checked next would still be right,
    // but later values would arrive twice.
    counter.SetEnabled(true);
    EXPECT_EQ(counter.shown, (std::vector<int>{2, 3}));
    EXPECT_TRUE(source.HasObservers());
    Engine::Destroy(object);
    // The test lets a frame pass after Destroy before it expects the subscription to be gone.
    Frame();
    EXPECT_FALSE(source.HasObservers());
}

TEST_F(PresentationTest, ADisplayWhoseStreamWasNeverSetReportsItAndShowsNothing) {
    Testing::LogCapture log;
    // The object is active, so the component is enabled while it is being added, and no stream can
    // have been set by then.
    auto& counter = scene->CreateGameObject("Lost").AddComponent<Counter>();
    EXPECT_FALSE(counter.IsSubscribed());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

// Stands in for the language selection, letting a test announce a language code by hand. The using
// declaration keeps the inherited Subscribe overloads visible, which the override would otherwise
// hide.
class LanguageClicks final : public Common::User::ILanguageSelectionStream {
public:
    using ::Rx::IObservable<std::string>::Subscribe;
    ::Rx::Disposable Subscribe(::Rx::ObserverPtr<std::string> observer) override {
        return subject.Subscribe(std::move(observer));
    }
    ::Rx::Subject<std::string> subject;
};

// The counts a coin text shows, as the container hands them over.
struct CoinCounts {
    ::Rx::Subject<int> subject;
};

class CoinsText : public Common::Rx::IntTextComponentObservableBehaviourImpl {
public:
    CoinsText() = default;
    // The class has no members of its own, so copying the base part copies everything.
    CoinsText(const CoinsText& other) : Common::Rx::IntTextComponentObservableBehaviourImpl(other) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CoinsText>(*this); }
    void Init(std::shared_ptr<CoinCounts> counts) { SetObservable(counts->subject.AsObservable()); }
};

// Prepares an inactive coin text and a started container that can supply both the language stream
// and the counts. Each test injects and activates the text itself, after setting the tables or key
// it needs.
class IntTextTest : public FrameDriver {
protected:
    void SetUp() override {
        FrameDriver::SetUp();
        Localization::LocalizationManager::Instance().Reset();
        // Built inactive, as scenes are: injected first, enabled after.
        auto& object = scene->CreateGameObject("Coins");
        object.SetActive(false);
        text = &object.AddComponent<Engine::UI::Text>();
        coins = &object.AddComponent<CoinsText>();
        language = std::make_shared<LanguageClicks>();
        container.Bind<Common::User::ILanguageSelectionStream>().FromInstance(language);
        container.Bind<CoinCounts>().FromInstance(counts);
        // The bindings must be in place before the start, and a failed start ends the set-up here.
        ASSERT_TRUE(container.Start());
    }
    void TearDown() override {
        Localization::LocalizationManager::Instance().Reset();
        FrameDriver::TearDown();
    }
    Engine::UI::Text* text = nullptr;
    CoinsText* coins = nullptr;
    std::shared_ptr<LanguageClicks> language;
    // Created with the fixture so that it already exists when SetUp binds it.
    std::shared_ptr<CoinCounts> counts = std::make_shared<CoinCounts>();
    Di::Container container;
};

TEST_F(IntTextTest, CountsAreFormattedOrLocalisedAndRewrittenAfterALanguageChange) {
    auto& manager = Localization::LocalizationManager::Instance();
    manager.SetTable("en", {{"Coins/Count", "{0} coins"}});
    manager.SetTable("de", {{"Coins/Count", "{0} Münzen"}});
    coins->SetLocKey("Coins/Count");
    // A scene component gets InjectBase (the language) then its own Init (the counts).
    ASSERT_TRUE(container.Inject(*coins));
    coins->GameObject().SetActive(true);
    counts->subject.OnNext(12);
    EXPECT_EQ(text->GetText(), "12 coins");
    // The manager switches before the announcement, so the rewrite set off by the next line finds
    // the German table. No new count is sent: the text reuses the 12 it last received.
    manager.SetCurrentLanguageCode("de");
    language->subject.OnNext("de");
    EXPECT_EQ(text->GetText(), "12 Münzen");
}

TEST(IntTextFormat, NumericFormats) {
    Localization::LocalizationManager::Instance().Reset();
    struct Case {
        int count;
        const char* format;
        const char* expected;
    };
    // D3 and 000 pad the digits and leave the sign outside, so -7 becomes -007. D1 is a minimum
    // width and does not cut 123. A format with an unclosed brace falls back to the plain number.
    const Case cases[] = {
        {42, "", "42"},    {7, "D3", "007"}, {-7, "000", "-007"}, {1234567, "N0", "1,234,567"},
        {5, "x{0}", "x5"}, {5, "{bad", "5"}, {123, "D1", "123"}};
    for (const auto& c : cases)
        EXPECT_EQ(Common::Rx::IntTextComponentObservableBehaviourImpl::FormatCount(c.count, c.format),
                  c.expected)
            << c.format;
}

class ProgressBarTest : public FrameDriver {
protected:
    // A bar with one part of each kind among the currents and one filled part as opposite.
    void SetUp() override {
        FrameDriver::SetUp();
        auto& fillObject = scene->CreateGameObject("Fill");
        fillObject.AddComponent<Engine::UI::RectTransform>();
        fill = &fillObject.AddComponent<Engine::UI::Image>();
        fill->SetImageType(Engine::UI::Image::Type::Filled);
        auto& slicedObject = scene->CreateGameObject("Sliced");
        sliced = &slicedObject.AddComponent<Engine::UI::Image>();
        sliced->SetImageType(Engine::UI::Image::Type::FilledSliced);
        auto& barObject = scene->CreateGameObject("Stretch");
        anchor = &barObject.AddComponent<Engine::UI::RectTransform>();
        auto& oppositeObject = scene->CreateGameObject("Rest");
        rest = &oppositeObject.AddComponent<Engine::UI::Image>();

        ProgressBarBehaviour::Settings settings;
        // With these limits a partial progression p is shown as 0.1 + 0.8 * p, so a quarter
        // appears as 0.3.
        settings.minVisualProgression = 0.1f;
        settings.maxVisualProgression = 0.9f;
        settings.currents = {&fillObject.AddComponent<FilledProgressBarPartBehavior>(),
                             &slicedObject.AddComponent<FilledSlicedProgressBarPartBehaviour>(),
                             &barObject.AddComponent<RectTransformAnchorMaxProgressBarPartBehavior>()};
        settings.opposites = {&oppositeObject.AddComponent<FilledProgressBarPartBehavior>()};
        // The parts are created first because the bar receives them in its settings when it is
        // added.
        bar = &scene->CreateGameObject("Bar").AddComponent<ProgressBarBehaviour>(settings);
    }
    Engine::UI::Image* fill = nullptr;
    Engine::UI::Image* sliced = nullptr;
    Engine::UI::RectTransform* anchor = nullptr;
    Engine::UI::Image* rest = nullptr;
    ProgressBarBehaviour* bar = nullptr;
};

TEST_F(ProgressBarTest, PartialProgressIsMappedOntoTheVisualRangeAndTheEndsAreExact) {
    struct Case {
        float progression;
        float current;
        float opposite;
    };
    // Zero and one skip the mapping and give exactly 0 and 1, not 0.1 and 0.9. Values outside the
    // range act like the nearer end. The opposite part shows the remainder, such as 0.7 beside
    // 0.3.
    for (const Case c : {Case{0.5f, 0.5f, 0.5f}, Case{0.25f, 0.3f, 0.7f}, Case{0.0f, 0.0f, 1.0f},
                         Case{1.0f, 1.0f, 0.0f}, Case{-2.0f, 0.0f, 1.0f}, Case{3.0f, 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.progression);
        bar->SetProgression(c.progression);
        // The bar reports the value as it was set, so -2 stays -2 although the parts show 0.
        EXPECT_FLOAT_EQ(bar->Progression(), c.progression);
        EXPECT_NEAR(fill->FillAmount(), c.current, 1e-6f);
        EXPECT_NEAR(sliced->FillAmount(), c.current, 1e-6f);
        EXPECT_NEAR(anchor->AnchorMax().x, c.current, 1e-6f);
        // Only the horizontal anchor follows the progress. The vertical one keeps its full height.
        EXPECT_FLOAT_EQ(anchor->AnchorMax().y, 1.0f);
        EXPECT_NEAR(rest->FillAmount(), c.opposite, 1e-6f);
        EXPECT_EQ(fill->Enabled(), c.current > 0.0f);
        EXPECT_EQ(rest->Enabled(), c.opposite > 0.0f);
    }
}

// Apply is called on the part directly, without the bar's mapping, so 0.01 arrives as 0.01 and is
// not raised to the visual minimum.
TEST_F(ProgressBarTest, AFilledPartAtZeroIsHiddenAndJustAboveIsShown) {
    FilledProgressBarPartBehavior& part = *fill->GameObject().GetComponent<FilledProgressBarPartBehavior>();
    part.Apply(0.0f);
    EXPECT_FALSE(fill->Enabled());
    part.Apply(0.01f);
    EXPECT_TRUE(fill->Enabled());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.01f);
    auto& anchorPart = *anchor->GameObject().GetComponent<RectTransformAnchorMaxProgressBarPartBehavior>();
    anchorPart.Apply(0.3f);
    EXPECT_EQ(anchor->AnchorMax(), glm::vec2(0.3f, 1.0f));
}

}  // namespace
