/*
 * Drives animation playback on FrameDriver's fake clock and checks when routines end and when
 * delayed values come out. AnimationOf supplies a clip whose x scale runs from 1 to 2, and Frame
 * moves time on by 0.1 s by default. The clock stands still between Frame calls, so an effect
 * checked straight after a call must have happened inside it.
 */
#include "FrameDriver.h"

#include "engine/anim/AnimatorParameters.h"
#include "framework/Common/Anim/AnimationData.h"
#include "framework/Common/Anim/AnimationDataComponent.h"
#include "framework/Common/Anim/AnimationDelayedStream.h"
#include "framework/Common/Anim/IntegerOperation.h"
#include "framework/Common/Anim/LegacyAnimationExtension.h"
#include "rx/Subject.h"

#include <optional>
#include <vector>

namespace {

using Common::AnimationData;
using Testing::FrameDriver;

class AnimationDataTest : public FrameDriver {};

TEST_F(AnimationDataTest, WithoutAnAnimationComponentNothingHappensAndThereIsNoRoutine) {
    AnimationData data;
    data.Play();
    data.Rewind();
    data.Stop();
    data.SetEnabled(false);
    EXPECT_FALSE(data.IsPlaying());
    EXPECT_FALSE(data.WhilePlaying().has_value());
    EXPECT_FALSE(Common::LegacyAnimationExtension::WhilePlaying(nullptr).has_value());
}

TEST_F(AnimationDataTest, TheRoutineWaitsAFrameThenEndsWhenTheClipStops) {
    auto& animation = AnimationOf("A", 0.25f);
    AnimationData data{&animation, "clip"};
    data.Play();
    auto routine = data.WhilePlaying();
    ASSERT_TRUE(routine);
    int steps = 0;
    // With a 0.25 s clip, MoveNext is true at 0, 0.1 and 0.2 s. The frame to 0.3 s stops the clip,
    // so the fourth call ends the loop after 3 steps.
    while (routine->MoveNext()) {
        ++steps;
        Frame(0.1);
    }
    // Waits unconditionally once, then until the frame in which the clip stopped (0.3 s).
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(routine->MoveNext());

    // A stopped clip still costs the first frame.
    auto idle = data.WhilePlaying();
    EXPECT_TRUE(idle->MoveNext());
    EXPECT_FALSE(idle->MoveNext());
}

TEST_F(AnimationDataTest, TheRoutineEndsWhenItsAnimationIsDestroyed) {
    auto& animation = AnimationOf("A", 10.0f);
    animation.Play();
    auto ended = 0;
    auto subscription = Common::FromRoutine(*Common::LegacyAnimationExtension::WhilePlaying(&animation))
                            .Subscribe([&ended](::Rx::Unit) { ++ended; });
    Frames(3);
    EXPECT_EQ(ended, 0);
    Engine::Destroy(animation.GameObject());
    // Frame flushes destroyed objects after the scheduler has run, so the routine may see the loss
    // only in the second frame. The 10 s clip is far from its own end.
    Frames(2);
    EXPECT_EQ(ended, 1);
}

TEST_F(AnimationDataTest, SamplingAndTheComponentsPlayUseTheNamedOrDefaultClip) {
    auto& animation = AnimationOf("A", 1.0f);
    Engine::Transform& transform = animation.GameObject().Transform();
    AnimationData byDefault{&animation, ""};
    byDefault.SampleNormalized(0.5f);
    EXPECT_GT(transform.LocalScale().x, 1.0f);
    byDefault.Sample(0.0f);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f);
    EXPECT_FALSE(animation.IsPlaying());

    auto& holder = scene->CreateGameObject("Holder").AddComponent<Common::AnimationDataComponent>(byDefault);
    holder.Play(false);
    // Five frames bring the 1 s clip half way, so a scale of 1 right after the rewinding Play
    // shows that the pose is applied without waiting for a frame.
    Frames(5);
    holder.Play(true);  // rewound: back to the first pose
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f);
    EXPECT_TRUE(animation.IsPlaying());
}

// A stream that emits each value once the animation has played.
class DelayedLevels : public Common::Rx::AnimationDelayedStream<int> {
public:
    DelayedLevels(AnimationData animation, ::Rx::Observable<int> input) { SetAnimation(animation, input); }
};

TEST_F(AnimationDataTest, ADelayedStreamEmitsEachValueWhenItsClipHasStopped) {
    auto& animation = AnimationOf("Intro", 0.5f);
    ::Rx::Subject<int> input;
    DelayedLevels stream(AnimationData{&animation, "clip"}, input.AsObservable());
    std::vector<std::pair<int, double>> seen;
    auto subscription = stream.Subscribe([&](int v) { seen.emplace_back(v, Now()); });

    Frame();  // t = 0.1
    input.OnNext(1);
    EXPECT_TRUE(animation.IsPlaying());
    // Sent at 0.1 s, the value is due when the 0.5 s clip stops, at 0.6 s.
    Frames(7);  // up to 0.8
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 1);
    EXPECT_NEAR(seen[0].second, 0.6, 1e-6);

    // Two values 0.2 s apart: the second restarts the clip and only it comes out.
    input.OnNext(2);
    Frames(2);
    // Value 2 went in at 0.8 s and was due at 1.3 s. Value 3 replaces it at 1.0 s, which moves the
    // end to 1.5 s.
    input.OnNext(3);
    Frames(8);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, 3);
    EXPECT_NEAR(seen[1].second, 1.0 + 0.5, 1e-6);
}

TEST_F(AnimationDataTest, ADelayedStreamWithoutAnimationPassesValuesAtOnce) {
    ::Rx::Subject<int> input;
    DelayedLevels stream(AnimationData{}, input.AsObservable());
    std::vector<int> seen;
    auto subscription = stream.Subscribe([&](int v) { seen.push_back(v); });
    // No frame runs in this test, so the value has to arrive inside OnNext.
    input.OnNext(7);
    EXPECT_EQ(seen, (std::vector<int>{7}));
}

TEST_F(AnimationDataTest, AnIntegerOperationCountsEntriesIntoItsState) {
    auto& animation = AnimationOf("Counter", 0.2f);
    auto& parameters = animation.GameObject().AddComponent<Engine::AnimatorParameters>();
    parameters.SetInteger("level", 10);
    animation.AddStateBehaviour("clip", std::make_shared<Common::IntegerOperation>("level", -3));
    animation.Play();
    // Three frames outlast the 0.2 s clip, so the second Play enters the state again: 10 - 3 - 3 =
    // 4.
    Frames(3);
    animation.Play();
    EXPECT_EQ(parameters.GetInteger("level"), 4);
}

}  // namespace
