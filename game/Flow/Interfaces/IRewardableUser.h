#pragma once

// What the level runtime needs of the logged user: one credit per collectible taken. Stands in
// for the user model until the runtime can depend on it directly.
class IRewardableUser {
public:
    virtual ~IRewardableUser() = default;
    // Credits `amount`; avoidSave leaves the record to be written by the next save.
    virtual void CreditRewardReceived(int amount, bool avoidSave = false) = 0;
};
