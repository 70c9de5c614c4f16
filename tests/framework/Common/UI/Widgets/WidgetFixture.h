#pragma once

#include "../../Anim/FrameDriver.h"

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

#include <memory>
#include <string>

namespace Testing {

// FrameDriver plus a canvas of one unit per pixel and an event system for pointer input.
class WidgetFixture : public FrameDriver {
protected:
    void SetUp() override {
        FrameDriver::SetUp();
        Engine::Screen::SetResolution(1080, 1920);
        canvasObject = &Engine::UI::CreateCanvas(*scene, "Canvas", {1080.0f, 1920.0f});
        events = std::make_unique<Engine::UI::EventSystem>();
    }
    void TearDown() override {
        events.reset();
        FrameDriver::TearDown();
        Engine::Screen::Reset();
    }

    // An element anchored at its parent's lower-left corner, lower-left corner at `position`,
    // with an image so that it takes hits.
    Engine::GameObject& Element(const std::string& name, glm::vec2 position, glm::vec2 size,
                                Engine::GameObject* parent = nullptr, bool withImage = true) {
        auto& object = Engine::UI::CreateUiElement(parent ? *parent : *canvasObject, name, size);
        auto* rect = object.GetComponent<Engine::UI::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(position);
        if (withImage)
            object.AddComponent<Engine::UI::Image>();
        return object;
    }

    Engine::GameObject* canvasObject = nullptr;
    std::unique_ptr<Engine::UI::EventSystem> events;
};

}  // namespace Testing
