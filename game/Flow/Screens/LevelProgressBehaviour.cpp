/*
 * Shows or hides one progress marker at each progress value and scales the fill of an active one.
 */
#include "game/Flow/Screens/LevelProgressBehaviour.h"

#include "engine/core/GameObject.h"

// With 3 platforms and platform 1 being played, Done shows for index 0 and Next for index 2.
// Active ignores the index and hides only when currentPlatform reaches nbPlatform.
bool LevelProgressBehaviour::IsVisible(State state, int index, const LevelProgressData& data) {
    switch (state) {
        case State::Done:
            return index < data.currentPlatform;
        case State::Active:
            return data.currentPlatform < data.nbPlatform;
        case State::Next:
            return data.currentPlatform < index && index < data.nbPlatform;
    }
    return false;
}

void LevelProgressBehaviour::Init(std::shared_ptr<ILevelProgressStream> levelProgressStream) {
    SetObservable(Rx::AsObservable(levelProgressStream).Do([this](const LevelProgressData& data) {
        GameObject().SetActive(IsVisible(state, index, data));
        if (state == State::Active && progression != nullptr)
            progression->SetLocalScale(glm::vec3(data.progress));
    }));
}
