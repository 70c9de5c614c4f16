/*
 * Decides at each level start whether to ask for a rating, from the remote configuration and two
 * stored preferences. Showing and Rate write the history that IsCompatibleItem reads at later
 * level starts.
 */
#include "framework/Rating/PresentRatingPopup.h"

#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Common/Rx/RxExtensions.h"

#include <tuple>

namespace Rating {

bool PresentRatingPopup::IsCompatibleItem(const RatingConfig& config, std::int32_t levelIndex,
                                          std::int32_t currentNbTry) {
    auto& prefs = Common::PlayerPrefsStream::GetInstance();
    const std::int32_t last = prefs.GetIntValue(PrefsId, 0);
    if (last < 0 || currentNbTry > 1 || levelIndex < config.minLevelIndex)
        return false;
    // Checked before the first-prompt case, so a maxShowing of 0 prevents even the first prompt.
    if (prefs.GetIntValue(PrefsIdSeen, 0) >= config.maxShowing)
        return false;
    if (last == 0)
        return true;
    // Counts from the level of the last prompt: with last 10 and rate 5, level 14 is refused and
    // level 15 accepted. A rate of 0 or less allows no repeat.
    return config.rate > 0 && levelIndex >= last + config.rate;
}

void PresentRatingPopup::Init(
    std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream,
    std::shared_ptr<IRatingConfigStream> ratingConfigStream) {
    using Common::LevelDesign::LevelStartData;
    SetObservable(Common::RxExtensions::WithLatestFromToTuple(levelInitializedStream, ratingConfigStream)
                      .Where([](const std::tuple<LevelStartData, RatingConfig>& started) {
                          const auto& [level, config] = started;
                          return IsCompatibleItem(config, level.LevelIndex(), level.NbTry());
                      })
                      .AsUnit());
}

void PresentRatingPopup::Showing(std::int32_t currentCount) {
    auto& prefs = Common::PlayerPrefsStream::GetInstance();
    prefs.SetIntValue(PrefsId, currentCount);
    prefs.SetIntValue(PrefsIdSeen, prefs.GetIntValue(PrefsIdSeen, 0) + 1);
}

void PresentRatingPopup::Rate() {
    // The negative value fails the first test in IsCompatibleItem, whatever the configuration
    // says.
    Common::PlayerPrefsStream::GetInstance().SetIntValue(PrefsId, -1);
}

}  // namespace Rating
