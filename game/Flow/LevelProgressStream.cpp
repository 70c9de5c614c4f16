/*
 * Keeps the level progress as a fold over update functions. A new level fills the platform array,
 * loads the runtime and yields an update that replaces the whole record; Start and Progress push
 * updates that change only their own fields. Merging the three into one sequence means each change
 * builds on the record left by the one before.
 */
#include "game/Flow/LevelProgressStream.h"

#include "framework/Common/Rx/RxExtensions.h"
#include "game/Flow/Fold.h"
#include "rx/Observable.h"

namespace {

// The array of one game configuration, kept while that configuration holds.
struct LevelSlots {
    GameConfig config;
    // Copies of the slots share this array, so successive levels under one configuration fill the
    // same storage.
    std::shared_ptr<PlatformArray> platforms;
};

}  // namespace

// Keeps the level and its platform count, and drops the cleared share to 0 so that the new
// platform does not inherit the old one's.
void LevelProgressStream::Start(int current) {
    _onStart.OnNext([current](const LevelProgressData& previous) {
        LevelProgressData next = previous;
        next.currentPlatform = current;
        next.progress = 0.0f;
        return next;
    });
}

// Replaces the share rather than adding to it: reports of 0.25 and then 0.5 leave 0.5.
void LevelProgressStream::Progress(float percent) {
    _onProgress.OnNext([percent](const LevelProgressData& previous) {
        LevelProgressData next = previous;
        next.progress = percent;
        return next;
    });
}

void LevelProgressStream::Init(
    std::shared_ptr<ILevelSpawner> spawner, std::shared_ptr<LevelPools> levelPools,
    std::shared_ptr<IRemoteConfigStream> remoteConfigStream,
    std::shared_ptr<Common::LevelDesign::ILevelInitializedStream> levelInitializedStream) {
    using Common::LevelDesign::Level;
    using Common::LevelDesign::LevelStartData;
    // Remote updates that leave the game configuration equal stop at DistinctUntilChanged and keep
    // the array.
    auto slots = Rx::AsObservable(remoteConfigStream)
                     .Select([](const RemoteConfig& config) { return config.gameConfig; })
                     .DistinctUntilChanged()
                     .Select([levelPools](const GameConfig& config) {
                         return LevelSlots{config, std::make_shared<PlatformArray>(
                                                       levelPools->ArrayLength(config.nbLevelPerDifficulty))};
                     });
    // Only an initialised level triggers a load. A changed configuration is merely remembered and
    // takes effect with the next level.
    auto loads =
        Common::RxExtensions::WithLatestFromToTuple(levelInitializedStream, slots)
            .Select([spawner, levelPools](const std::tuple<LevelStartData, LevelSlots>& event) -> Update {
                const auto& [level, slot] = event;
                PlatformArray& platforms = *slot.platforms;
                // Debug levels are looked up by their exact index, normal ones by difficulty, for
                // which the level index is passed.
                if (level.LatticeType() == Level::LatticeType::hard)
                    levelPools->GetLevelsForIndex(level.LevelIndex(), platforms);
                else
                    levelPools->GetLevelsForDifficulty(level.LevelIndex(), platforms);
                // The runtime reports platform 0 from inside this call; the update below
                // comes after it and wins.
                spawner->LoadLevels(level.LevelIndex(), platforms, slot.config.nbBallsPerDifficulty);
                // An array of 4 with a bonus platform gives 3 regular ones. An empty array with a
                // bonus gives -1, which the update raises to 0.
                const int regular = static_cast<int>(platforms.size()) - (levelPools->HasBonus() ? 1 : 0);
                return [level = level, regular](const LevelProgressData&) {
                    return LevelProgressData{level, std::max(regular, 0), 0, 0.0f};
                };
            });
    SetObservable(
        Fold(loads.Merge(_onStart, _onProgress), LevelProgressData{},
             [](const LevelProgressData& previous, const Update& update) { return update(previous); }));
}
