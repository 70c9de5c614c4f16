/*
 * Turns the index of each initialised level into the number shown and keeps an optional second
 * text equal to it.
 */
#include "game/Flow/Screens/TMPLevelIndexBehaviour.h"

#include "rx/Observable.h"

namespace Common::LevelDesign {

void TMPLevelIndexBehaviour::Init(std::shared_ptr<ILevelInitializedStream> levelInitializedStream) {
    const int add = _addToValue;
    SetObservable(::Rx::AsObservable(levelInitializedStream).Select([add](const LevelStartData& start) {
        return start.LevelIndex() + add;
    }));
}

void TMPLevelIndexBehaviour::LateUpdate() {
    // Comparing first means the copy is written only in frames where the two texts differ.
    if (_duplicateText != nullptr && component != nullptr &&
        _duplicateText->GetText() != component->GetText())
        _duplicateText->SetText(component->GetText());
}

}  // namespace Common::LevelDesign
