#pragma once

#include "framework/Notifications/LocalNotificationConfig.h"
#include "rx/IObservable.h"

namespace Notifications {

// The local notifications record of every remote configuration, unchanged ones included.
class ILocalNotificationConfigStream : public virtual ::Rx::IObservable<LocalNotificationConfig> {};

}  // namespace Notifications
