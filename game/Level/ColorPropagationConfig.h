#pragma once

#include <glm/vec2.hpp>

// The authored values of the colour feedback on touched objects.
struct ColorPropagationSettings {
    float timing = 0.0f;              // share of the way to the target covered per frame
    float playerPropagation = 0.0f;   // added to an object's colour target on every touch
    float objectPropagation = 0.0f;   // authored for object-to-object touches; nothing reads it
    float minTouchedValue = 0.0f;     // lowest colour target of a touched object
    glm::vec2 highlightTiming{0.0f};  // share per frame of the highlight flash: x rising, y falling
};

// The colour feedback tuning shared by the level objects, read-only once loaded.
class ColorPropagationConfig {
public:
    ColorPropagationConfig() = default;
    explicit ColorPropagationConfig(const ColorPropagationSettings& settings)
        : _timing(settings.timing),
          _playerPropagation(settings.playerPropagation),
          _objectPropagation(settings.objectPropagation),
          _minTouchedValue(settings.minTouchedValue),
          _highlightTiming(settings.highlightTiming) {}

    float Timing() const { return _timing; }
    float PlayerPropagation() const { return _playerPropagation; }
    float ObjectPropagation() const { return _objectPropagation; }
    float MinTouchedValue() const { return _minTouchedValue; }
    glm::vec2 HighlightTiming() const { return _highlightTiming; }

private:
    float _timing = 0.0f;
    float _playerPropagation = 0.0f;
    float _objectPropagation = 0.0f;
    float _minTouchedValue = 0.0f;
    glm::vec2 _highlightTiming{0.0f};
};
