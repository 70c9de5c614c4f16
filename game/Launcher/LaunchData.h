#pragma once

#include <glm/vec2.hpp>

#include <string>

namespace Engine {
class Camera;
}

// One record of a drag on the launcher: its start, its current point, and whether it is the
// press or the release. Positions in reference-resolution units unless said otherwise.
class LaunchData {
public:
    LaunchData(const glm::vec2& startPosition, const glm::vec2& screenStartPosition,
               const glm::vec2& currentPosition, Engine::Camera* camera, bool isEnd, bool isStart)
        : _startPosition(startPosition),
          _screenStartPosition(screenStartPosition),
          _currentPosition(currentPosition),
          _isEnd(isEnd),
          _isStart(isStart),
          _camera(camera) {}

    glm::vec2 StartPosition() const { return _startPosition; }
    // The start of the drag in screen pixels.
    glm::vec2 ScreeenStartPosition() const { return _screenStartPosition; }
    // The drag's current point; in the press record, the press point in screen pixels.
    glm::vec2 CurrentPosition() const { return _currentPosition; }
    bool IsEnd() const { return _isEnd; }
    bool IsStart() const { return _isStart; }
    // The camera of the screen area that received the press (may be null).
    Engine::Camera* Camera() const { return _camera; }

    // "StartPosition: (x, y), CurrentPosition: (x, y), IsEnd: false, IsStart: true", numbers with
    // two decimals and a point whatever the locale.
    std::string ToString() const;

private:
    glm::vec2 _startPosition;
    glm::vec2 _screenStartPosition;
    glm::vec2 _currentPosition;
    bool _isEnd;
    bool _isStart;
    Engine::Camera* _camera;
};
