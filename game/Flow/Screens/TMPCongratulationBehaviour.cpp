#include "game/Flow/Screens/TMPCongratulationBehaviour.h"

#include "engine/core/Random.h"
#include "framework/Common/Rx/RxExtensions.h"
#include "framework/Localization/LocalizationManager.h"

namespace Theme::Gameplay {

std::string TMPCongratulationBehaviour::TermFor(int n) const {
    // Only the {0} placeholder is replaced: an authored key is never run as a format.
    std::string term = _locKey;
    const std::string number = std::to_string(n);
    for (std::size_t at = term.find("{0}"); at != std::string::npos;
         at = term.find("{0}", at + number.size()))
        term.replace(at, 3, number);
    return term;
}

void TMPCongratulationBehaviour::Init(
    std::shared_ptr<Common::LevelDesign::ILevelCompleteStream> levelCompleteStream,
    std::shared_ptr<Common::User::IUserLanguageSelectedStream> userLanguageSelectedStream) {
    SetObservable(
        Common::RxExtensions::CombineLatestSelectLeft(levelCompleteStream, userLanguageSelectedStream)
            .Do([this](const Common::LevelDesign::LevelStartData&) { Show(); }));
}

void TMPCongratulationBehaviour::Show() {
    const int n = Engine::Random::Shared().Range(_valueFrom, _valueTo);
    Localization::LocalizationManager& localization = Localization::LocalizationManager::Instance();
    const std::string term = TermFor(n);
    std::string text = localization.GetTranslation(term);
    // The tables answer a term they lack with the term itself: that is a missing text too.
    if (text.empty() || text == term)
        text = localization.GetTranslation(_fallbackLocKey);
    if (component != nullptr)
        component->SetText(text);
    if (_duplicateText != nullptr)
        _duplicateText->SetText(text);
}

}  // namespace Theme::Gameplay
