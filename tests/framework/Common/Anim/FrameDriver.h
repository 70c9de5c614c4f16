#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "rx/FrameScheduler.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Testing {

// A live scene and the reactive frame scheduler driven together, frame by frame, with a fake
// clock: each frame runs the scene's Update, then the scheduler's Update work (as the frame loop
// does), then the late phases and the end-of-frame flush.
class FrameDriver : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Screen::Reset();
        ::Rx::FrameScheduler::Instance().Reset();
        scene = std::make_unique<Engine::Scene>("test");
    }
    void TearDown() override {
        scene.reset();
        ::Rx::FrameScheduler::Instance().Reset();
        Engine::Time::Reset();
    }

    void Frame(double seconds = 0.1) {
        _now += seconds;
        Engine::Time::BeginFrame(seconds, _now);
        scene->Update();
        ::Rx::FrameScheduler::Instance().RunUpdate();
        scene->LateUpdate();
        ::Rx::FrameScheduler::Instance().RunLateUpdate();
        scene->FlushDestroyed();
    }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }
    double Now() const { return _now; }

    // An Animation on a new object with one clip of `seconds` (scale x from 1 to 2).
    Engine::Animation& AnimationOf(const std::string& name, float seconds) {
        auto& object = scene->CreateGameObject(name);
        auto& animation = object.AddComponent<Engine::Animation>();
        const std::string json = R"({"name": "clip", "curves": [{"property": "scale.x", "keys": [[0, 1], [)" +
                                 std::to_string(seconds) + ", 2]]}]}";
        auto clip = Engine::AnimationClip::FromJson(nlohmann::json::parse(json), "test");
        EXPECT_TRUE(clip) << clip.Error();
        animation.AddClip(std::make_shared<const Engine::AnimationClip>(std::move(clip).Value()));
        return animation;
    }

    std::unique_ptr<Engine::Scene> scene;

private:
    double _now = 0.0;
};

}  // namespace Testing
