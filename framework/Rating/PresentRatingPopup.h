#pragma once

#include "di/Access.h"
#include "framework/Common/LevelDesign/ILevelInitializedStream.h"
#include "framework/Common/Rx/SharedStream.h"
#include "framework/Rating/IRatingConfigStream.h"
#include "framework/Rating/RatingConfig.h"
#include "rx/Unit.h"

#include <cstdint>
#include <memory>

namespace Rating {

// Emits when a level starts at which the player should be asked for a store rating.
class IPresentRatingPopup : public virtual ::Rx::IObservable<::Rx::Unit> {
public:
    // The prompt is on screen at level `currentCount`.
    virtual void Showing(std::int32_t currentCount) = 0;
    // The player answered: never ask again.
    virtual void Rate() = 0;
};

// Each initialised level, with the latest rating configuration, emits when IsCompatibleItem
// holds. The prompt's history lives in two preferences.
class PresentRatingPopup : public Common::Rx::SharedStream<::Rx::Unit>, public IPresentRatingPopup {
public:
    using Common::Rx::SharedStream<::Rx::Unit>::Subscribe;

    // Level index of the last prompt: 0 never shown, -1 once the player has answered.
    static constexpr const char* PrefsId = "prp";
    // Prompts shown so far.
    static constexpr const char* PrefsIdSeen = "prp_s";

    // Whether to ask at `levelIndex`, played for the `currentNbTry`th time since the last win.
    static bool IsCompatibleItem(const RatingConfig& config, std::int32_t levelIndex,
                                 std::int32_t currentNbTry);

    void Showing(std::int32_t currentCount) override;
    void Rate() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream,
              std::shared_ptr<IRatingConfigStream> ratingConfigStream);
};

}  // namespace Rating
