#pragma once

#include "di/Access.h"
#include "engine/ui/Text.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/LevelDesign/Level.h"
#include "framework/Common/Rx/Presentation/IntTextComponentObservableBehaviourImpl.h"

#include <memory>
#include <string>
#include <vector>

namespace Common::LevelDesign {

// The number of the level being set up inside a localised text chosen by the level's kind ("Hard
// level {0}"): the first entry for its lattice type, else `defaultLocKey`, else the bare number.
// Written again after a language change; copied into `duplicateText` when one is given.
class TMPLatticeLevelIndexBehaviour : public Common::Rx::IntTextComponentObservableBehaviourImpl {
public:
    struct LevelText {
        std::string locKey;
        Level::LatticeType latticeType = Level::LatticeType::normal;
    };

    TMPLatticeLevelIndexBehaviour(std::vector<LevelText> locKeys = {}, std::string defaultLocKey = {},
                                  int addToValue = 1, Engine::UI::Text* duplicateText = nullptr)
        : _locKeys(std::move(locKeys)),
          _defaultLocKey(std::move(defaultLocKey)),
          _addToValue(addToValue),
          _duplicateText(duplicateText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    // The term for a level of `type`.
    const std::string& KeyFor(Level::LatticeType type) const;

protected:
    void LateUpdate() override;
    Engine::FrameCalls WantedFrameCalls() const override { return Engine::FrameCalls::LateUpdate; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ILevelInitializedStream> levelInitializedStream);

    std::vector<LevelText> _locKeys;
    std::string _defaultLocKey;
    int _addToValue = 1;
    Engine::UI::Text* _duplicateText = nullptr;
};

}  // namespace Common::LevelDesign
