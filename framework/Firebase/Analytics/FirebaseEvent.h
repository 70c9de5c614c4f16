/*
 * Describes an event as a name plus shared pointers to immutable parameters, ready to be handed to
 * the analytics service. The constructors differ only in where the parameters come from, and the
 * order given is the order kept. Null pointers are accepted here and left out later, when the
 * parameters are joined as JSON.
 */
#pragma once

#include "framework/Firebase/Analytics/FirebaseParameter.h"

#include <initializer_list>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace Firebase::Analytics {

// One analytics event: a name and its parameters, in the order they are sent.
struct FirebaseEvent {
    // The analytics service's standard event names. The game's own events use their own names.
    static constexpr std::string_view AddPaymentInfo = "add_payment_info";
    static constexpr std::string_view AddToCart = "add_to_cart";
    static constexpr std::string_view AppOpen = "app_open";
    static constexpr std::string_view BeginCheckout = "begin_checkout";
    static constexpr std::string_view EarnVirtualCurrency = "earn_virtual_currency";
    static constexpr std::string_view JoinGroup = "join_group";
    static constexpr std::string_view LevelEnd = "level_end";
    static constexpr std::string_view LevelStart = "level_start";
    static constexpr std::string_view LevelUp = "level_up";
    static constexpr std::string_view Login = "login";
    static constexpr std::string_view PostScore = "post_score";
    static constexpr std::string_view Purchase = "purchase";
    static constexpr std::string_view ScreenView = "screen_view";
    static constexpr std::string_view SelectContent = "select_content";
    static constexpr std::string_view Share = "share";
    static constexpr std::string_view SignUp = "sign_up";
    static constexpr std::string_view SpendVirtualCurrency = "spend_virtual_currency";
    static constexpr std::string_view TutorialBegin = "tutorial_begin";
    static constexpr std::string_view TutorialComplete = "tutorial_complete";
    static constexpr std::string_view UnlockAchievement = "unlock_achievement";

    // The constants above are string views, which do not convert implicitly to std::string: write
    // `FirebaseEvent(std::string(FirebaseEvent::LevelUp))`.
    std::string name;
    std::vector<FirebaseParameterPtr> parameters;

    FirebaseEvent() = default;
    FirebaseEvent(std::string eventName, std::vector<FirebaseParameterPtr> eventParameters)
        : name(std::move(eventName)), parameters(std::move(eventParameters)) {}
    // Chosen for a braced list. Elements of an initializer_list are const, so the pointers are
    // copied, not moved; the parameters themselves stay shared.
    FirebaseEvent(std::string eventName, std::initializer_list<FirebaseParameterPtr> eventParameters)
        : name(std::move(eventName)), parameters(eventParameters) {}
    // Explicit, so that a bare string is not silently turned into an event where one is expected.
    explicit FirebaseEvent(std::string eventName) : name(std::move(eventName)) {}
    // From any sequence of parameters (a list taken from a pool, a filtered view...).
    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, FirebaseParameterPtr> FirebaseEvent(
        std::string eventName, R&& eventParameters)
        : name(std::move(eventName)) {
        // An input range may allow only one pass, so it is walked once and its size is not asked
        // for beforehand.
        for (auto&& parameter : eventParameters)
            parameters.push_back(parameter);
    }
};

}  // namespace Firebase::Analytics
