/*
 * Formats a movement as one line of text, leaving out everything but amount and reason.
 */
#include "framework/Common/User/CreditMovement.h"

#include <fmt/format.h>

namespace Common::User {

std::string CreditMovement::ToString() const {
    return fmt::format("{0}: {1}, {2}: {3}", "amount", amount, "reason", ::Common::User::ToString(reason));
}

}  // namespace Common::User
