#pragma once

#include "di/Access.h"
#include "framework/Common/Anim/AnimationData.h"
#include "framework/Common/Rx/Presentation/IntTextComponentObservableBehaviourImpl.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "framework/Common/User/CreditMovementReason.h"
#include "game/Flow/ICreditsGainOnLevelStream.h"
#include "game/Flow/Interfaces/IArcadeScoreStream.h"
#include "rx/Unit.h"

#include <memory>

// The running score, or the best one; the text changes only when the shown number does.
class ArcadeScoreBehaviour : public Common::Rx::IntTextComponentObservableBehaviourImpl {
public:
    explicit ArcadeScoreBehaviour(bool useBest = false) : _useBest(useBest) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IArcadeScoreStream> arcadeScoreStream);

    bool _useBest = false;
};

// Shows its object exactly while the running score is the best one.
class ArcadeBestScoreActivationBehaviour : public Common::Rx::ObservableBehaviour<ScoreData> {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IArcadeScoreStream> arcadeScoreStream);
};

// Plays the "Score" clip of its animation on every score value.
class ArcadeScoreAnimatorController : public Common::Rx::ObservableBehaviour<Rx::Unit> {
public:
    static constexpr const char* ScoreTrigger = "Score";

    explicit ArcadeScoreAnimatorController(Engine::Animation* animation = nullptr) : animator(animation) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    Engine::Animation* animator = nullptr;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IArcadeScoreStream> arcadeScoreStream);
};

// The credits collected in the level, or that count times `multiplier` rounded to the nearest
// integer, halves to even (the doubled reward next to the double button).
class CreditsGainOnLevelBehaviour : public Common::Rx::IntTextComponentObservableBehaviourImpl {
public:
    CreditsGainOnLevelBehaviour(bool multiplied = false, float factor = 1.0f)
        : useMultiplier(multiplied), multiplier(factor) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    static int Multiplied(int count, float multiplier);

    bool useMultiplier = false;
    float multiplier = 1.0f;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<ICreditsGainOnLevelStream> creditsGainOnLevelStream);
};

// Plays the "Score" clip of its animation on every credit movement of the user whose reason
// passes the filter (every movement when the filter is off).
class CreditCountAnimatorController : public Common::Rx::ObservableBehaviour<Rx::Unit> {
public:
    CreditCountAnimatorController(Engine::Animation* animation = nullptr, bool useFilterReason = false,
                                  Common::User::CreditMovementReason filterReason = {})
        : animator(animation), _useFilterReason(useFilterReason), _filterReason(filterReason) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    Engine::Animation* animator = nullptr;

protected:
    void Awake() override;

private:
    bool _useFilterReason = false;
    Common::User::CreditMovementReason _filterReason{};
};
