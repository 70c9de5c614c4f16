#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Testing {

// A live scene with one canvas whose reference resolution equals the screen (one canvas unit per
// pixel), and an event system to push pointer input through.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Screen::Reset();
        Engine::Screen::SetResolution(1080, 1920);
        scene = std::make_unique<Engine::Scene>("ui");
        canvasObject = &Engine::UI::CreateCanvas(*scene, "Canvas", {1080.0f, 1920.0f});
        canvas = canvasObject->GetComponent<Engine::UI::Canvas>();
        events = std::make_unique<Engine::UI::EventSystem>();
    }
    void TearDown() override {
        events.reset();
        scene.reset();
        Engine::Screen::Reset();
    }

    // A child element of `parent` (the canvas by default) anchored at the parent's lower-left
    // corner, its lower-left corner at `position`.
    Engine::GameObject& Element(const std::string& name, glm::vec2 position, glm::vec2 size,
                                Engine::GameObject* parent = nullptr) {
        auto& object = Engine::UI::CreateUiElement(parent ? *parent : *canvasObject, name, size);
        auto* rect = object.GetComponent<Engine::UI::RectTransform>();
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetAnchoredPosition(position);
        return object;
    }
    // The same with an image on it (a hit target).
    Engine::GameObject& ImageElement(const std::string& name, glm::vec2 position, glm::vec2 size,
                                     Engine::GameObject* parent = nullptr) {
        auto& object = Element(name, position, size, parent);
        object.AddComponent<Engine::UI::Image>();
        return object;
    }

    std::unique_ptr<Engine::Scene> scene;
    Engine::GameObject* canvasObject = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    std::unique_ptr<Engine::UI::EventSystem> events;
};

}  // namespace Testing
