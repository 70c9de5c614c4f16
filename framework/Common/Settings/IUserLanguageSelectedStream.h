#pragma once

#include "rx/IObservable.h"

#include <string>

namespace Common::User {

// The user's interface language: at login, then after every change. Text components re-render
// their localised texts on it.
class IUserLanguageSelectedStream : public virtual ::Rx::IObservable<std::string> {};

}  // namespace Common::User
