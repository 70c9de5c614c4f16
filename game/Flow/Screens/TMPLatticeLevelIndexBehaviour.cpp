/*
 * Writes the level number into a text whose term depends on the level's lattice type. Each
 * initialised level first sets the term through KeyFor, then emits the number: index 4 with
 * `_addToValue` 1 gives 5. LateUpdate mirrors the finished text into the duplicate.
 */
#include "game/Flow/Screens/TMPLatticeLevelIndexBehaviour.h"

#include "rx/Observable.h"

#include <algorithm>

namespace Common::LevelDesign {

const std::string& TMPLatticeLevelIndexBehaviour::KeyFor(Level::LatticeType type) const {
    auto it = std::find_if(_locKeys.begin(), _locKeys.end(),
                           [type](const LevelText& text) { return text.latticeType == type; });
    return it != _locKeys.end() ? it->locKey : _defaultLocKey;
}

void TMPLatticeLevelIndexBehaviour::Init(std::shared_ptr<ILevelInitializedStream> levelInitializedStream) {
    TMPLatticeLevelIndexBehaviour* self = this;
    // The term is chosen before the text is written, so a language change reuses it.
    SetObservable(::Rx::AsObservable(levelInitializedStream).Select([self](const LevelStartData& start) {
        self->SetLocKey(self->KeyFor(start.LatticeType()));
        return start.LevelIndex() + self->_addToValue;
    }));
}

void TMPLatticeLevelIndexBehaviour::LateUpdate() {
    // Comparing first means the duplicate is written only on frames where the two texts differ.
    if (_duplicateText != nullptr && component != nullptr &&
        _duplicateText->GetText() != component->GetText())
        _duplicateText->SetText(component->GetText());
}

}  // namespace Common::LevelDesign
