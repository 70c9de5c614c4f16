#pragma once

#include "di/Access.h"
#include "engine/ui/Text.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/Rx/Presentation/IntTextComponentObservableBehaviourImpl.h"

#include <memory>
#include <string>

namespace Common::LevelDesign {

// The number of the level being set up: levelIndex + `addToValue` (1: level index 0 reads
// "1"), alone or inside the localised format of `locKey` ("Level {0}"), written again after a
// language change; copied into `duplicateText` when one is given.
class TMPLevelIndexBehaviour : public Common::Rx::IntTextComponentObservableBehaviourImpl {
public:
    TMPLevelIndexBehaviour(std::string locKey = {}, int addToValue = 1,
                           Engine::UI::Text* duplicateText = nullptr)
        : _addToValue(addToValue), _duplicateText(duplicateText) {
        SetLocKey(std::move(locKey));
    }
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

protected:
    // The copy follows the text whatever wrote it (a new level or a language change).
    void LateUpdate() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ILevelInitializedStream> levelInitializedStream);

    int _addToValue = 1;
    Engine::UI::Text* _duplicateText = nullptr;
};

}  // namespace Common::LevelDesign
