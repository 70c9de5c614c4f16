#pragma once

#include "di/Access.h"
#include "engine/ui/Text.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "framework/Common/Settings/IUserLanguageSelectedStream.h"
#include "game/Flow/ILevelCompleteStream.h"

#include <memory>
#include <string>

namespace Theme::Gameplay {

// The congratulation of the level-complete screen: one of several localised texts, the term
// `_locKey` with {0} replaced by a number drawn from [valueFrom, valueTo); the fallback term when
// that one is missing. Drawn again on every completed level and every language change after it.
class TMPCongratulationBehaviour
    : public Common::Rx::ComponentObservableBehaviour<Common::LevelDesign::LevelStartData, Engine::UI::Text> {
public:
    TMPCongratulationBehaviour(std::string locKey, std::string fallbackLocKey, int valueFrom, int valueTo,
                               Engine::UI::Text* duplicateText = nullptr)
        : _locKey(std::move(locKey)),
          _fallbackLocKey(std::move(fallbackLocKey)),
          _valueFrom(valueFrom),
          _valueTo(valueTo),
          _duplicateText(duplicateText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    // The term for the number n: `_locKey` with {0} replaced.
    std::string TermFor(int n) const;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::LevelDesign::ILevelCompleteStream> levelCompleteStream,
              std::shared_ptr<Common::User::IUserLanguageSelectedStream> userLanguageSelectedStream);
    void Show();

    std::string _locKey;
    std::string _fallbackLocKey;
    int _valueFrom = 0;
    int _valueTo = 1;
    Engine::UI::Text* _duplicateText = nullptr;
};

}  // namespace Theme::Gameplay
