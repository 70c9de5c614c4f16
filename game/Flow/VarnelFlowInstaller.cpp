/*
 * Wires the level scene together: it registers the streams and controllers that run a level from
 * its start to the end-of-game choice, and the authored objects they work with. Consumers ask by
 * interface, so the concrete classes are named only here. Values that share a type are told apart
 * by identifier, and the one dependency loop among the streams is broken by the deferred bindings
 * at the end.
 */
#include "game/Flow/VarnelFlowInstaller.h"

#include "di/Container.h"
#include "framework/Rating/PresentRatingPopup.h"
#include "framework/Rating/RatingPopupController.h"
#include "game/Flow/Ads/AdOnScreenStream.h"
#include "game/Flow/ArcadeScoreStream.h"
#include "game/Flow/CreditsGainOnLevelStream.h"
#include "game/Flow/EndGameFlowEndedStream.h"
#include "game/Flow/LevelBeginStream.h"
#include "game/Flow/LevelCompleteStream.h"
#include "game/Flow/LevelFailedStream.h"
#include "game/Flow/LevelInitializedStream.h"
#include "game/Flow/LevelProgressStream.h"
#include "game/Flow/LevelTriesController.h"
#include "game/Flow/ThemeStream.h"
#include "game/Flow/VarnelFlowController.h"

namespace {

// The loop of the level streams (an ended flow starts the next level; a level's end starts the
// flow) is closed through these, resolved when the streams connect.
template <class T>
void BindDeferred(Di::Container& container) {
    // Nothing is resolved until the Deferred is called, so T may be bound later than this but must
    // be bound by then. The inner lambda keeps a reference to the container, which therefore has
    // to outlive every Deferred made from it.
    container.Bind<Deferred<T>>().FromMethod([](Di::Container& scene) {
        return std::make_shared<Deferred<T>>([&scene] { return scene.Resolve<T>(); });
    });
}

}  // namespace

void VarnelFlowInstaller::InstallBindings(Di::Container& container) {
    using namespace Common::LevelDesign;
    container.Bind<LevelPools>().FromInstance(_authored.gameDesign);
    // Both interfaces must lead to one object: BonusTheme() pushes into a subject inside the
    // stream, and with separate instances the trigger would not reach those listening for theme
    // changes.
    container.BindInterfacesAndSelfTo<ThemeStream, Theme::IThemeChangedStream, IBonusThemeTrigger>()
        .AsSingle()
        .NonLazy();
    // Bound without an identifier because ThemeStream takes its bonus theme as a plain
    // ThemeDefinition; the themes it draws from come separately, as a list.
    container.Bind<Theme::ThemeDefinition>().FromInstance(_authored.bonusTheme);
    container.Bind<ILevelInitializedStream>().To<LevelInitializedStream>().AsSingle().NonLazy();
    container.Bind<ILevelProgressStream>().To<LevelProgressStream>().AsSingle().NonLazy();
    container.Bind<ILevelBeginStream>().To<LevelBeginStream>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<LevelTriesController>().AsSingle().NonLazy();
    container.BindInterfacesTo<LevelCompleteStream, ILevelCompleteStream, ILevelCompleteWrapper>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesTo<LevelFailedStream, ILevelFailedStream, ILevelFailedWrapper>()
        .AsSingle()
        .NonLazy();
    // The countdown text and fill take this stream as optional; with it bound, their time waits
    // while an ad covers the screen.
    container.Bind<IAdOnScreenStream>().To<AdOnScreenStream>().AsSingle().NonLazy();
    container.Bind<IEndGameFlowEndedStream>().To<EndGameFlowEndedStream>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<VarnelFlowController>().AsSingle().NonLazy();
    container.Bind<ILevelSpawner>().FromInstance(_authored.spawner);
    container.Bind<ICreditsGainOnLevelStream>().To<CreditsGainOnLevelStream>().AsSingle().NonLazy();

    // An int says nothing by its type, so the identifier is what marks it as the seconds of the
    // choice.
    container.Bind<int>()
        .WithId(EndGameFlowEndedStream::EndOfGameTiming)
        .FromInstance(_authored.endOfGameDuration);
    // The two button lists have the same type, so swapping their identifiers would still compile
    // but make the quit buttons claim the reward.
    container.Bind<Common::UI::PressableList>()
        .WithId(EndGameFlowEndedStream::EndOfGameForceQuit)
        .FromInstance(_authored.endOfGameForceQuitButtons);
    container.Bind<Common::UI::PressableList>()
        .WithId(EndGameFlowEndedStream::EndOfGameRewarded)
        .FromInstance(_authored.endOfGameRewardedButtons);
    // The double outro shares the rewarded buttons' identifier: the types tell them apart.
    container.Bind<IOutroAnimation>()
        .WithId(EndGameFlowEndedStream::EndOfGameWin)
        .FromInstance(_authored.endOfGameWinOutro);
    container.Bind<IOutroAnimation>()
        .WithId(EndGameFlowEndedStream::EndOfGameRewarded)
        .FromInstance(_authored.endOfGameWinDoubleOutro);
    container.Bind<IOutroAnimation>()
        .WithId(EndGameFlowEndedStream::EndOfGameLoose)
        .FromInstance(_authored.endOfGameLooseOutro);

    container.Bind<Rating::IPresentRatingPopup>().To<Rating::PresentRatingPopup>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Rating::RatingPopupController>().AsSingle().NonLazy();
    container.Bind<Popups::PopupData>()
        .WithId(Rating::RatingPopupController::RatePopupDataId)
        .FromInstance(_authored.ratingPopup);
    container.Bind<Common::UI::ButtonList>()
        .WithId(Rating::RatingPopupController::ButtonsId)
        .FromInstance(_authored.ratingButtons);

    container.Bind<IArcadeScoreStream>().To<ArcadeScoreStream>().AsSingle().NonLazy();

    // These wrap the single instances bound above, so a stream reached through a Deferred is the
    // same one the screens listen to.
    BindDeferred<IEndGameFlowEndedStream>(container);
    BindDeferred<ICreditsGainOnLevelStream>(container);
}
