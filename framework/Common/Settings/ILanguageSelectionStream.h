#pragma once

#include "rx/IObservable.h"

#include <string>

namespace Common::User {

// The language code the player picks with one of the language buttons, when it differs from the
// current language.
class ILanguageSelectionStream : public virtual ::Rx::IObservable<std::string> {};

}  // namespace Common::User
