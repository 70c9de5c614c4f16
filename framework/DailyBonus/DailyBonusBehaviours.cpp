/*
 * Turns the daily bonus streams into what the scene shows: calendar steps, the amount and picture
 * on offer, and a countdown. Two of the components hand a filtered stream to their base class,
 * while the other two subscribe by themselves when first enabled and keep that subscription
 * through later disabling. Values flow one way, from the injected streams to the texts and images.
 * The free functions at the top do the shared formatting and picture placement.
 */
#include "framework/DailyBonus/DailyBonusBehaviours.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/Common/Rx/RxExtensions.h"
#include "framework/DailyBonus/DailyBonusStreams.h"
#include "framework/Localization/LocalizationManager.h"
#include "rx/operators/Time.h"

#include <fmt/format.h>

#include <tuple>

namespace DailyBonus {

std::string DailyBonusAmountText(std::int32_t amount, std::int32_t multiplier, std::int32_t spriteIndex) {
    // The product is computed in 64 bits because two 32-bit factors can exceed 32 bits: 100000
    // times 30000 is 3000000000. With amount 50, multiplier 2 and sprite 3 the text is
    // 100<sprite=3>.
    const std::int64_t shown = static_cast<std::int64_t>(amount) * multiplier;
    if (spriteIndex >= 0)
        return fmt::format("{0}<sprite={1}>", shown, spriteIndex);
    return fmt::format("{0}", shown);
}

std::string DailyBonusTimeLeftText(Engine::TimeSpan remaining) {
    // A tick can land just after the target time, and the clamp keeps the parts from turning
    // negative.
    if (remaining < Engine::TimeSpan::Zero())
        remaining = Engine::TimeSpan::Zero();
    return Localization::LocalizationManager::Instance().GetTranslationFormat(
        TimeLeftTerm, remaining.Hours(), remaining.Minutes(), remaining.Seconds());
}

void ShowIconAtNativeSize(Engine::UI::Image& image, const std::shared_ptr<const Engine::UI::Sprite>& sprite) {
    image.SetSprite(sprite);
    // A null sprite clears the picture and leaves the size and pivot as they were.
    if (!sprite)
        return;
    image.SetNativeSize();
    if (auto* rect = image.GetComponent<Engine::UI::RectTransform>()) {
        const glm::vec2 size = sprite->rect.Size();
        // The rectangle's pivot is a fraction of its size while the sprite's is in the sprite's
        // own units: (32, 16) on a 64 by 64 picture becomes (0.5, 0.25). The test avoids a
        // division by zero.
        if (size.x > 0.0f && size.y > 0.0f)
            rect->SetPivot(sprite->pivot / size);
    }
}

// ---- DailyBonusAmountBehavior ----

void DailyBonusAmountBehavior::Init(std::shared_ptr<IDailyBonusAvailable> available,
                                    std::shared_ptr<DailyBonusVisualConfiguration> visualConfiguration) {
    _visual = std::move(visualConfiguration);
    // The picture depends only on the step's own index, so it is set once here and not on each
    // value.
    if (icon != nullptr && _visual)
        ShowIconAtNativeSize(*icon, _visual->IconAt(bonusIndex));
    // The empty value that follows a grant leaves the step as it was: the popup that granted it
    // stays readable until it closes.
    SetObservable(::Rx::AsObservable(available)
                      .Where([](const DailyBonusAvailableData& data) { return data.available; })
                      .Do([this](const DailyBonusAvailableData& data) { Show(data); }));
}

void DailyBonusAmountBehavior::Show(const DailyBonusAvailableData& data) {
    Engine::GameObject& object = root != nullptr ? *root : GameObject();
    // The negative test must come before the cast, which would turn -1 into a huge index. A step
    // hidden by a short list comes back when a longer one arrives, since the path below activates
    // the object again.
    if (bonusIndex < 0 || static_cast<std::size_t>(bonusIndex) >= data.amounts.size()) {
        object.SetActive(false);
        return;
    }
    object.SetActive(true);
    if (index != nullptr)
        index->SetText(std::to_string(bonusIndex + 1));
    if (amount != nullptr)
        amount->SetText(std::to_string(data.amounts[static_cast<std::size_t>(bonusIndex)]));
    // In this data lastWonBonus is the step on offer, so with a value of 2 steps 0 and 1 are past,
    // 2 is current and 3 is future. Exactly one of the three states holds.
    const int current = data.lastWonBonus;
    const bool past = bonusIndex < current;
    const bool future = bonusIndex > current;
    if (_visual) {
        const Engine::Color& color = past     ? _visual->pastColor
                                     : future ? _visual->futurColor
                                              : _visual->currentColor;
        for (Engine::UI::Graphic* graphic : colorGraphics)
            if (graphic != nullptr)
                graphic->SetColor(color);
    }
    for (Engine::Component* graphic : pastGraphics)
        if (graphic != nullptr)
            graphic->SetEnabled(past);
    for (Engine::Component* graphic : currentGraphics)
        if (graphic != nullptr)
            graphic->SetEnabled(!past && !future);
    for (Engine::Component* graphic : futurGraphics)
        if (graphic != nullptr)
            graphic->SetEnabled(future);
    // This runs after the loops, so it has the last word if the icon is also in one of those
    // lists.
    if (icon != nullptr)
        icon->SetEnabled(!past);
}

// ---- DailyBonusCurrentAmountBehavior ----

void DailyBonusCurrentAmountBehavior::OnEnable() {
    // The flag keeps repeated enabling from adding a second subscription. Without an injected
    // stream it stays false, so a later enable tries again.
    if (_subscribed || !_available)
        return;
    _subscribed = true;
    _subscription = ::Rx::AsObservable(_available).Subscribe([this](const DailyBonusAvailableData& data) {
        // Kept through the empty value that follows a grant: the amount just granted stays shown.
        if (!data.available)
            return;
        if (auto* text = GetComponent<Engine::UI::Text>())
            text->SetText(DailyBonusAmountText(data.Amount(), multiplier, spriteIndex));
    });
}

// ---- DailyBonusCurrentIconBehavior ----

void DailyBonusCurrentIconBehavior::Init(std::shared_ptr<IDailyBonusAvailable> available,
                                         std::shared_ptr<DailyBonusVisualConfiguration> visualConfiguration) {
    SetObservable(
        ::Rx::AsObservable(available)
            .Where([](const DailyBonusAvailableData& data) { return data.available; })
            .Do([this, visual = std::move(visualConfiguration)](const DailyBonusAvailableData& data) {
                // The Image is looked up on each value, and a missing one simply skips the update.
                if (auto* image = GetComponent<Engine::UI::Image>(); image != nullptr && visual)
                    ShowIconAtNativeSize(*image, visual->IconAt(data.lastWonBonus));
            }));
}

// ---- DailyBonusTimingLeftBehaviour ----

DailyBonusTimingLeftBehaviour::~DailyBonusTimingLeftBehaviour() {
    _ticking.Dispose();
    _subscription.Dispose();
}

void DailyBonusTimingLeftBehaviour::Init(std::shared_ptr<IDailyBonusObtained> obtained,
                                         std::shared_ptr<IDailyBonusConfigStream> config,
                                         Di::Optional<Engine::IWallClock> clock) {
    _obtained = std::move(obtained);
    _config = std::move(config);
    _clock = ClockOrSystem(std::move(clock));
}

void DailyBonusTimingLeftBehaviour::OnEnable() {
    if (_subscribed || !_obtained || !_config)
        return;
    _subscribed = true;
    // Each grant takes the latest configuration, and a configuration change alone does not restart
    // the countdown. With 90 minutes configured and a grant handled at 10:00, the target is 11:30.
    _subscription = Common::RxExtensions::WithLatestFromToTuple(::Rx::AsObservable(_obtained), _config)
                        .Subscribe([this](const std::tuple<DailyBonusObtainedData, DailyBonusConfig>& grant) {
                            // Disabling stops the ticking but not this subscription, so a grant
                            // can still arrive while disabled; it must not start a timer then.
                            if (IsActiveAndEnabled())
                                StartTicking(_clock->Now().AddMinutes(std::get<1>(grant).timingInMinutes));
                        });
}

void DailyBonusTimingLeftBehaviour::OnDestroy() {
    _ticking.Dispose();
    _subscription.Dispose();
}

void DailyBonusTimingLeftBehaviour::StartTicking(Engine::DateTime target) {
    // The previous timer goes first, or two of them would write different targets into the same
    // text.
    _ticking.Dispose();
    auto write = [this, target](std::int64_t) {
        if (auto* text = GetComponent<Engine::UI::Text>())
            text->SetText(DailyBonusTimeLeftText(target - _clock->Now()));
    };
    // The first interval tick comes a second later, so the text is written at once. Each write
    // measures against the clock instead of counting ticks, so late ticks add no drift, and
    // unscaled time keeps it running when the game's time scale is zero.
    write(0);
    _ticking = ::Rx::Interval(1.0, ::Rx::TimeSource::Unscaled).Subscribe(write);
}

}  // namespace DailyBonus
