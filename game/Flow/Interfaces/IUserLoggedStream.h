#pragma once

#include "game/Flow/Interfaces/IRewardableUser.h"
#include "rx/IObservable.h"

#include <memory>

// The logged user, as the level runtime sees it.
class IUserLoggedStream : public virtual Rx::IObservable<std::shared_ptr<IRewardableUser>> {};
