/*
 * Formats credit amounts, interpolates between two balances and writes a text with its optional
 * copy.
 */
#include "framework/Common/User/Presentation/CreditTexts.h"

#include <cmath>

namespace Common::User {

std::string CreditTexts::WithSprite(int amount, int spriteIndex) {
    if (spriteIndex < 0)
        return std::to_string(amount);
    return std::to_string(amount) + "<sprite=" + std::to_string(spriteIndex) + ">";
}

// From 10 to 15 at 0.5 the step is 2.5, rounded to 2, giving 12. The early returns make both ends
// exact and stop a ratio outside 0 to 1 from overshooting.
int CreditTexts::Between(int from, int to, float ratio) {
    if (ratio <= 0.0f)
        return from;
    if (ratio >= 1.0f)
        return to;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double step = std::nearbyint(static_cast<double>(to - from) * static_cast<double>(ratio));
    return from + static_cast<int>(step);
}

void CreditTexts::Write(Engine::UI::Text* target, Engine::UI::Text* duplicate, const std::string& text) {
    if (target != nullptr)
        target->SetText(text);
    if (duplicate != nullptr)
        duplicate->SetText(text);
}

}  // namespace Common::User
