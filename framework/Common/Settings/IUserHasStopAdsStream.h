#pragma once

#include "rx/IObservable.h"

namespace Common::User {

// Whether the user has removed the ads: false at first, then the logged user's flag, then true
// after a purchase.
class IUserHasStopAdsStream : public virtual ::Rx::IObservable<bool> {};

// Reports a purchase of the removal of ads to the stream (storing it is User::StopAds()).
class IUserBoughtStopAdsWrapper {
public:
    virtual ~IUserBoughtStopAdsWrapper() = default;
    virtual void StopAdsBought() = 0;
};

}  // namespace Common::User
