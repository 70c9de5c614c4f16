#pragma once

#include "di/Access.h"
#include "engine/ui/Text.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "framework/Common/Settings/IUserLanguageSelectedStream.h"

#include <memory>
#include <string>

// A fixed label of a screen: the localised text of its term, written again each time the player
// picks another language. A text that is no term of the tables ("Varnel") shows as it is.
class LocalizedLabel : public Common::Rx::ComponentObservableBehaviour<std::string, Engine::UI::Text> {
public:
    explicit LocalizedLabel(std::string term) : _term(std::move(term)) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    const std::string& Term() const { return _term; }
    // The text of a term in the current language, or the term itself when the tables lack it.
    static std::string TextOf(const std::string& term);

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::User::IUserLanguageSelectedStream> userLanguageSelectedStream);

    std::string _term;
};
