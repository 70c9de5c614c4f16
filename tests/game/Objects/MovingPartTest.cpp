/*
 * Steps moving-part programs by hand and checks the transform or state they leave. The static Init
 * and Simulate work on one data object and a transform, and progress is kept in that data, so both
 * calls need the same object. The component form takes a list through SetMovingDatas, then Init,
 * then one Simulate per step, and it moves the piece only while a kinematic rigid body is
 * attached.
 */
#include "game/Objects/MovingPart.h"

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using State = MovingPartData::ObjectState;

// Builds a back-and-forth move along x from 0 to 10. Delays and timings are numbers of Simulate
// calls, and the linear curves make positions easy to predict: with a timing of 10, step 3 stands
// at 10 * 3 / 10 = 3. The initial delay keeps its default.
MovingPartData InOut(int inDelay, int timingIn, int middleDelay, int timingOut, int outDelay) {
    MovingPartData data;
    data.isInOut = true;
    data.inDelay = inDelay;
    data.timingIn = timingIn;
    data.inCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    data.middleDelay = middleDelay;
    data.timingOut = timingOut;
    data.outCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    data.outDelay = outDelay;
    data.initialValue = {0.0f, 0.0f, 0.0f};
    data.targetValue = {10.0f, 0.0f, 0.0f};
    data.type = MovingPartData::Type::Position;
    return data;
}

class MovingPartTest : public testing::Test {
protected:
    Engine::Scene scene{"game"};
    Engine::GameObject& piece = scene.CreateGameObject("piece");
};

TEST_F(MovingPartTest, InOutWithoutDelaysGoesOutAndBackInTenStepsEachAndRepeats) {
    MovingPartData data = InOut(0, 10, 0, 10, 0);
    MovingPart::Init(data, piece.Transform());
    // With no delays to wait for, Init already leaves the program in its moving state.
    EXPECT_EQ(data._objectState, State::In);
    EXPECT_FLOAT_EQ(piece.Transform().LocalPosition().x, 0.0f);

    std::vector<float> xs;
    for (int step = 0; step < 40; ++step) {
        MovingPart::Simulate(data, piece.Transform());
        xs.push_back(piece.Transform().LocalPosition().x);
    }
    // A lap is 20 steps: 10 is reached on step 10 and 0 on step 20. Neither the turn nor the
    // restart costs an extra step, so the 40 steps are exactly two laps.
    const std::vector<float> lap = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], lap[i % lap.size()], 1e-5f) << "step " << i + 1;
}

TEST_F(MovingPartTest, DelaysHoldTheStateForTheirStepCount) {
    MovingPartData data = InOut(2, 2, 3, 2, 1);
    data.initialDelay = 2;
    MovingPart::Init(data, piece.Transform());
    // The state after Init is entry 0, so entry n is the state after n steps, 15 entries in all. A
    // phase of N steps appears N times, because the Nth call already switches to the next one.
    std::vector<State> states{data._objectState};
    for (int step = 0; step < 14; ++step) {
        MovingPart::Simulate(data, piece.Transform());
        states.push_back(data._objectState);
    }
    // The second lap begins at entry 12 with the in delay; the initial delay is not repeated.
    const std::vector<State> expected = {
        State::InitialDelay, State::InitialDelay, State::InDelay,  // 2 steps of initial delay
        State::InDelay,      State::In,                            // 2 of in delay
        State::In,           State::Wait,                          // 2 moving out
        State::Wait,         State::Wait,         State::Out,      // 3 at the target
        State::Out,          State::OutDelay,                      // 2 moving back
        State::InDelay,                                            // 1 after the return
        State::InDelay,      State::In,
    };
    EXPECT_EQ(states, expected);
}

// Without isInOut the target value is an amount added on each step, not an end point: 10 steps of
// 2 degrees give 20.
TEST_F(MovingPartTest, RunRotationTurnsTwoDegreesPerStepOnlyWhileKinematic) {
    Engine::RigidbodySettings settings;
    settings.isKinematic = true;
    auto& body = piece.AddComponent<Engine::Rigidbody>(settings);
    auto& part = piece.AddComponent<MovingPart>();
    MovingPartData run;
    run.isInOut = false;
    run.type = MovingPartData::Type::Rotation;
    run.targetValue = {0.0f, 2.0f, 0.0f};
    part.SetMovingDatas(std::vector<MovingPartData>{run});
    part.Init();
    for (int step = 0; step < 10; ++step)
        part.Simulate();
    EXPECT_NEAR(piece.Transform().LocalEulerAngles().y, 20.0f, 1e-3f);

    // The body is checked on each step, not just at Init, so the angle stays at 20 once it is no
    // longer kinematic.
    body.SetKinematic(false);
    for (int step = 0; step < 10; ++step)
        part.Simulate();
    EXPECT_NEAR(piece.Transform().LocalEulerAngles().y, 20.0f, 1e-3f);
}

// Same kind of program as the sliding one below, which would reach x = 2 in four steps; with no
// body to ask, nothing moves.
TEST_F(MovingPartTest, APieceWithoutARigidBodyStaysWhereItIs) {
    auto& part = piece.AddComponent<MovingPart>();
    MovingPartData slide;
    slide.isInOut = false;
    slide.type = MovingPartData::Type::Position;
    slide.targetValue = {0.5f, 0.0f, 0.0f};
    part.SetMovingDatas(std::vector<MovingPartData>{slide});
    part.Init();
    for (int step = 0; step < 4; ++step)
        part.Simulate();
    EXPECT_EQ(piece.Transform().LocalPosition(), glm::vec3(0.0f));
}

TEST_F(MovingPartTest, ProgramsActOnTheTransformInOrder) {
    Engine::RigidbodySettings kinematic;
    kinematic.isKinematic = true;
    piece.AddComponent<Engine::Rigidbody>(kinematic);
    auto& part = piece.AddComponent<MovingPart>();
    MovingPartData slide;
    slide.isInOut = false;
    slide.type = MovingPartData::Type::Position;
    slide.targetValue = {0.5f, 0.0f, 0.0f};
    MovingPartData lift = slide;
    lift.targetValue = {0.0f, 0.25f, 0.0f};
    part.SetMovingDatas(std::vector<MovingPartData>{slide, lift});
    part.Init();  // both start at their initial value, the later one last
    for (int step = 0; step < 4; ++step)
        part.Simulate();
    // Both programs add to the same position: 4 * 0.5 along x and 4 * 0.25 along y. Neither
    // overwrites the other's share.
    EXPECT_NEAR(piece.Transform().LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(piece.Transform().LocalPosition().y, 1.0f, 1e-5f);
}

TEST_F(MovingPartTest, AnUnknownMotionTypeIsLoggedAndMovesNothing) {
    Testing::LogCapture log;
    MovingPartData data = InOut(0, 10, 0, 10, 0);
    data.type = static_cast<MovingPartData::Type>(7);
    // A start away from the data's initial value of zero, so that even Init writing that value
    // would be noticed.
    piece.Transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    MovingPart::Init(data, piece.Transform());
    MovingPart::Simulate(data, piece.Transform());
    EXPECT_EQ(piece.Transform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    // One error from Init and one from Simulate: the type is checked in both.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
}

}  // namespace
