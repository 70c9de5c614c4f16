/*
 * Gives each test an empty scene and reset global time and screen state, then advances the clock
 * and the scene together, one frame at a time.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <memory>

namespace Testing {

// A live scene driven frame by frame with a fake clock.
class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Screen::Reset();
        scene = std::make_unique<Engine::Scene>("anim");
    }
    void TearDown() override {
        // The scene goes first, so its objects are destroyed before the clock is reset.
        scene.reset();
        Engine::Time::Reset();
    }
    // One frame of `seconds` (unscaled).
    void Frame(double seconds) {
        // BeginFrame takes the running total as well as the step, so the total is kept here
        // between frames.
        _real += seconds;
        Engine::Time::BeginFrame(seconds, _real);
        scene->Update();
        scene->LateUpdate();
        scene->FlushDestroyed();
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }

    std::unique_ptr<Engine::Scene> scene;

private:
    double _real = 0.0;
};

}  // namespace Testing
