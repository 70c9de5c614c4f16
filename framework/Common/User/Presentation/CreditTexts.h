#pragma once

#include "engine/ui/Text.h"

#include <string>

namespace Common::User {

// The credit displays' shared text rules: numbers in plain decimal, an inline credit icon by the
// text renderer's sprite markup, and the copy into an optional second text.
struct CreditTexts {
    // "5<sprite=2>"; the bare number when `spriteIndex` is negative.
    static std::string WithSprite(int amount, int spriteIndex);
    // `from` + (`to` - `from`) x `ratio`, the step rounded to the nearest integer, halves to even;
    // `from` at or below 0, `to` at or above 1.
    static int Between(int from, int to, float ratio);
    // Writes `text` into `target` and into `duplicate` when there is one.
    static void Write(Engine::UI::Text* target, Engine::UI::Text* duplicate, const std::string& text);
};

}  // namespace Common::User
