/*
 * Plays clips written as JSON on a game object and checks the transform, UI values and play state
 * that result. The usual path is that Clip parses the text, AddClip registers it, Play or a Sample
 * call applies it, and Frame or Frames from the fixture's base move time on. Several tests share
 * the Grow clip, whose scale at t seconds is 1 + 2t up to 0.5 s, and the expected numbers follow
 * from that. Two tests use AnimationClip directly, to check its errors and its file loading.
 */
#include "AnimFixture.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using Engine::Animation;
using Engine::AnimationClip;
using Testing::AnimFixture;

// Bad JSON syntax throws from nlohmann's parse, whereas a wrong member comes back as an error in
// the result. The second argument to FromJson names the source at the head of such errors.
std::shared_ptr<const AnimationClip> Clip(const char* json) {
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(json), "test");
    EXPECT_TRUE(clip) << clip.Error();
    return std::make_shared<const AnimationClip>(std::move(clip).Value());
}

// Scale x from 1 to 2 over half a second, straight.
constexpr const char* Grow = R"({"name": "grow", "curves": [{"property": "scale.x", "interpolation": "linear",
    "keys": [[0, 1], [0.5, 2]]}]})";

// Gives each test a fresh object with an Animation on it. The raw pointers do not own what they
// point to.
class AnimationTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        object = &scene->CreateGameObject("Animated");
        animation = &object->AddComponent<Animation>();
    }
    float ScaleX() const { return object->Transform().LocalScale().x; }

    Engine::GameObject* object = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, AClipPlaysOnceThenStopsOnItsLastPose) {
    animation->AddClip(Clip(Grow));
    EXPECT_EQ(animation->DefaultClip(), "grow");
    ASSERT_TRUE(animation->Play());
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);  // the first pose at once
    // 15 frames of 1/60 s make 0.25 s, half of the clip, hence 1.5.
    Frames(15, 1.0 / 60.0);
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-3f);
    EXPECT_TRUE(animation->IsPlaying("grow"));
    // 31 frames in total come to about 0.517 s. The extra frame carries time clearly past the end
    // at 0.5 s, so rounding cannot leave the clip just short of it.
    Frames(16, 1.0 / 60.0);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    // Played again, it starts over.
    animation->Play();
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(AnimationTest, WrapModesDecideWhatHappensAfterTheEnd) {
    struct Case {
        const char* wrap;
        bool stillPlaying;
        float scaleAfter0_6s;
    };
    // Time reaches 0.6 s, 0.1 s past the end. loop is at 0.1 s again (1 + 0.2 = 1.2), pingPong has
    // turned back to 0.4 s (1.8), clampForever holds 2.0 and still counts as playing, and once has
    // stopped at 2.0.
    const Case cases[] = {
        {"loop", true, 1.2f}, {"pingPong", true, 1.8f}, {"clampForever", true, 2.0f}, {"once", false, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrap);
        const std::string json = std::string(R"({"name": "g", "wrapMode": ")") + c.wrap +
                                 R"(", "curves": [{"property": "scale.x", "interpolation": "linear",
            "keys": [[0, 1], [0.5, 2]]}]})";
        // Registering under the same name again replaces the clip of the previous pass, wrap mode
        // included.
        animation->AddClip(Clip(json.c_str()), "g");
        animation->Play("g");
        Frames(6, 0.1);
        EXPECT_EQ(animation->IsPlaying(), c.stillPlaying);
        EXPECT_NEAR(ScaleX(), c.scaleAfter0_6s, 1e-3f);
        // Three of the modes are still playing here, and Play on a running clip does not start it
        // afresh, so the next pass needs this stop.
        animation->Stop();
    }
}

TEST_F(AnimationTest, RewindStopAndSamplingControlTheTime) {
    animation->AddClip(Clip(Grow));
    animation->Play("grow");
    Frames(3, 0.1);
    animation->Rewind();
    // 0.1 s after the rewind gives 1.2. Had time gone on from 0.3 s, it would be 1.8.
    Frame(0.1);
    EXPECT_NEAR(ScaleX(), 1.2f, 1e-3f);
    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying());
    Frame(0.1);
    EXPECT_NEAR(ScaleX(), 1.2f, 1e-3f);  // stopping leaves the pose

    // SampleClip takes seconds, so 0.25 is the middle of the clip; SampleClipNormalized takes a
    // fraction, so 1.0 is its end. Both set the pose without starting playback.
    EXPECT_TRUE(animation->SampleClip("grow", 0.25f));
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-3f);
    EXPECT_TRUE(animation->SampleClipNormalized("grow", 1.0f));
    EXPECT_NEAR(ScaleX(), 2.0f, 1e-3f);
    EXPECT_FALSE(animation->IsPlaying());

    Testing::LogCapture log;
    EXPECT_FALSE(animation->Play("missing"));
    EXPECT_TRUE(log.ContainsSubstring("missing"));
    EXPECT_FALSE(animation->SampleClip("missing", 0));
}

TEST_F(AnimationTest, GameTimeStopsWithTheTimeScaleUnlessTheClipRunsUnscaled) {
    animation->AddClip(Clip(Grow));
    Engine::Time::SetTimeScale(0.0f);
    animation->Play();
    // Ten frames of 0.1 s would be twice the clip's length, but at scale zero none of it counts.
    Frames(10, 0.1);
    EXPECT_TRUE(animation->IsPlaying());
    // The switch takes effect on a clip already playing: 0.6 s of unscaled time then passes the
    // end at 0.5 s.
    animation->SetUseUnscaledTime(true);
    Frames(6, 0.1);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, CurvesDriveTheirTargetsBelowTheAnimatedObject) {
    auto& panel = scene->CreateGameObject("Panel", &object->Transform());
    auto& rect = panel.AddComponent<Engine::UI::RectTransform>();
    auto& image = panel.AddComponent<Engine::UI::Image>();
    auto& group = panel.AddComponent<Engine::UI::CanvasGroup>();
    auto& badge = scene->CreateGameObject("Badge", &panel.Transform());
    // Paths are relative to the animated object, with a slash for each level down. A curve with a
    // single key is constant, so sampling at 0 yields that key's value. The path Nowhere matches
    // no child, and the other curves must still be applied.
    animation->AddClip(Clip(R"({"name": "show", "curves": [
        {"path": "Panel", "property": "position.x", "keys": [[0, 10]]},
        {"path": "Panel", "property": "position.y", "keys": [[0, 20]]},
        {"path": "Panel", "property": "alpha", "keys": [[0, 0.25]]},
        {"path": "Panel", "property": "color.r", "keys": [[0, 0.5]]},
        {"path": "Panel", "property": "groupAlpha", "keys": [[0, 0.75]]},
        {"path": "Panel", "property": "fill", "keys": [[0, 0.3]]},
        {"path": "Panel", "property": "rotation.z", "keys": [[0, 90]]},
        {"path": "Panel/Badge", "property": "active", "keys": [[0, 0]]},
        {"path": "Nowhere", "property": "scale.x", "keys": [[0, 3]]}]})"));
    animation->SampleClip("show", 0);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(10, 20));
    // The clip drives red and alpha alone, so green and blue keep their value of 1.
    EXPECT_EQ(image.Color(), (Engine::Color{0.5f, 1, 1, 0.25f}));
    EXPECT_FLOAT_EQ(group.Alpha(), 0.75f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);
    EXPECT_NEAR(panel.Transform().LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_FALSE(badge.ActiveSelf());
    // A 3-D object moves its local position.
    animation->AddClip(Clip(R"({"name": "lift", "curves": [{"property": "position.y", "keys": [[0, 4]]}]})"));
    // The object has no RectTransform, so position.y lands on the local position, and x and z stay
    // at 0.
    animation->SampleClip("lift", 0);
    EXPECT_EQ(object->Transform().LocalPosition(), glm::vec3(0, 4, 0));
}

TEST_F(AnimationTest, MalformedClipsNameTheMember) {
    struct Case {
        const char* json;
        const char* member;
    };
    const Case cases[] = {
        {R"({"curves": []})", "clips.json: name: "},
        {R"({"name": "a", "wrapMode": "sometimes", "curves": []})", "clips.json: wrapMode: "},
        {R"({"name": "a", "curves": [{"property": "size", "keys": [[0, 1]]}]})",
         "clips.json: curves[0].property: "},
        {R"({"name": "a", "curves": [{"property": "fill", "keys": []}]})", "clips.json: curves[0].keys: "},
        {R"({"name": "a", "curves": [{"property": "fill", "keys": [[0, 1]], "interpolation": "cubic"}]})",
         "clips.json: curves[0].interpolation: "},
        {R"({"name": "a", "length": -1, "curves": []})", "clips.json: length: "},
        // Misspelt members are refused rather than silently left at their defaults.
        {R"({"name": "a", "wrap": "loop", "curves": []})", "clips.json: wrap: unknown member"},
        {R"({"name": "a", "curves": [{"property": "fill", "keys": [[0, 1]], "interpolaton": "constant"}]})",
         "clips.json: curves[0].interpolaton: unknown member"},
    };
    // Just the source name and the path of the member are compared, except for unknown members,
    // where the reason is checked too.
    for (const auto& c : cases) {
        auto clip = AnimationClip::FromJson(nlohmann::json::parse(c.json), "clips.json");
        ASSERT_FALSE(clip) << c.json;
        EXPECT_NE(clip.Error().find(c.member), std::string::npos) << clip.Error();
    }
}

TEST_F(AnimationTest, StateBehavioursRunWhenTheirClipStarts) {
    // Counts entries in a parameter, which reads as 0 before it is first set.
    struct Counter : Engine::StateMachineBehaviour {
        void OnStateEnter(Engine::AnimatorParameters& parameters) override {
            parameters.SetInteger("shown", parameters.GetInteger("shown") + 1);
        }
    };
    auto& parameters = object->AddComponent<Engine::AnimatorParameters>();
    animation->AddClip(Clip(Grow));
    animation->AddStateBehaviour("grow", std::make_shared<Counter>());
    animation->Play();
    animation->Play();  // already playing: not entered again
    // One second is enough for the 0.5 s clip to finish, so the next Play enters the state a
    // second time and the count ends at 2.
    Frames(10, 0.1);
    animation->Play();
    EXPECT_EQ(parameters.GetInteger("shown"), 2);
}

TEST_F(AnimationTest, ClipFilesHoldOneClipOrAList) {
    const auto folder = std::filesystem::temp_directory_path() / "varnel-anim-test";
    std::filesystem::create_directories(folder);
    {
        // Each stream is a temporary, destroyed at the end of its statement, so the files are
        // flushed and closed before Load reads them.
        std::ofstream(folder / "one.json") << Grow;
        std::ofstream(folder / "many.json") << R"({"clips": [)" << Grow << "," << Grow << "]}";
        std::ofstream(folder / "bad.json") << "{";
    }
    auto one = AnimationClip::Load(folder / "one.json");
    ASSERT_TRUE(one) << one.Error();
    EXPECT_EQ(one.Value().size(), 1u);
    // Grow states no length, so 0.5 comes from its last key.
    EXPECT_FLOAT_EQ(one.Value()[0]->Length(), 0.5f);
    auto many = AnimationClip::Load(folder / "many.json");
    ASSERT_TRUE(many) << many.Error();
    // Both entries carry the name grow, and loading keeps the two of them.
    EXPECT_EQ(many.Value().size(), 2u);
    // The file holds an unclosed brace. Load turns the syntax error into a result that names the
    // file.
    auto bad = AnimationClip::Load(folder / "bad.json");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.Error().find("bad.json"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
