#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "engine/core/Component.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/WallClock.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "framework/DailyBonus/DailyBonusVisualConfiguration.h"
#include "framework/DailyBonus/IDailyBonusConfigStream.h"
#include "framework/DailyBonus/IDailyBonusStreams.h"
#include "rx/Disposable.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {
class Graphic;
class Image;
class Text;
struct Sprite;
}  // namespace Engine::UI

namespace DailyBonus {

// The term of the countdown: {0} hours, {1} minutes, {2} seconds.
inline constexpr const char* TimeLeftTerm = "DailyBonus/timeLeftTimer";

// "{0}<sprite={1}>": `amount` times `multiplier`, with the text's inline picture `spriteIndex`
// when it is 0 or more.
std::string DailyBonusAmountText(std::int32_t amount, std::int32_t multiplier, std::int32_t spriteIndex);
// The countdown's text for `remaining` (zero when negative; the hours of the day part).
std::string DailyBonusTimeLeftText(Engine::TimeSpan remaining);
// Shows `sprite` on `image` at its native size, the rectangle's pivot on the picture's pivot.
void ShowIconAtNativeSize(Engine::UI::Image& image, const std::shared_ptr<const Engine::UI::Sprite>& sprite);

// One step of the calendar (`bonusIndex`): hidden past the configured list, else its number, its
// amount, its picture, and the colours and graphics of a step collected, on offer or to come.
class DailyBonusAmountBehavior : public Common::Rx::ObservableBehaviour<DailyBonusAvailableData> {
public:
    explicit DailyBonusAmountBehavior(int step = 0) : bonusIndex(step) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    int bonusIndex = 0;
    Engine::UI::Image* icon = nullptr;
    Engine::UI::Text* index = nullptr;
    Engine::UI::Text* amount = nullptr;
    std::vector<Engine::UI::Graphic*> colorGraphics;
    std::vector<Engine::Component*> pastGraphics;
    std::vector<Engine::Component*> currentGraphics;
    std::vector<Engine::Component*> futurGraphics;
    // The object hidden past the list; its own by default.
    Engine::GameObject* root = nullptr;

    void Show(const DailyBonusAvailableData& data);

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IDailyBonusAvailable> available,
              std::shared_ptr<DailyBonusVisualConfiguration> visualConfiguration);

    std::shared_ptr<DailyBonusVisualConfiguration> _visual;
};

// The credits on offer, as text on its object's Text; subscribes itself when first enabled.
class DailyBonusCurrentAmountBehavior : public Engine::Component {
public:
    DailyBonusCurrentAmountBehavior(std::int32_t times = 1, std::int32_t sprite = -1)
        : multiplier(times), spriteIndex(sprite) {}
    ~DailyBonusCurrentAmountBehavior() override { _subscription.Dispose(); }
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    std::int32_t multiplier = 1;
    std::int32_t spriteIndex = -1;

protected:
    void OnEnable() override;
    void OnDestroy() override { _subscription.Dispose(); }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IDailyBonusAvailable> available) { _available = std::move(available); }

    std::shared_ptr<IDailyBonusAvailable> _available;
    ::Rx::Disposable _subscription;
    bool _subscribed = false;
};

// The picture of the step on offer, on its object's Image.
class DailyBonusCurrentIconBehavior : public Common::Rx::ObservableBehaviour<DailyBonusAvailableData> {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IDailyBonusAvailable> available,
              std::shared_ptr<DailyBonusVisualConfiguration> visualConfiguration);
};

// The time until the next bonus after each grant, written every second into its object's Text
// while enabled. It starts with a grant: before the first one it shows nothing.
class DailyBonusTimingLeftBehaviour : public Engine::Component {
public:
    ~DailyBonusTimingLeftBehaviour() override;
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override { _ticking.Dispose(); }
    void OnDestroy() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IDailyBonusObtained> obtained, std::shared_ptr<IDailyBonusConfigStream> config,
              Di::Optional<Engine::IWallClock> clock);
    void StartTicking(Engine::DateTime target);

    std::shared_ptr<IDailyBonusObtained> _obtained;
    std::shared_ptr<IDailyBonusConfigStream> _config;
    std::shared_ptr<const Engine::IWallClock> _clock;
    ::Rx::Disposable _subscription;
    bool _subscribed = false;
    ::Rx::Disposable _ticking;
};

}  // namespace DailyBonus
