#pragma once

#include "di/Access.h"
#include "engine/core/ObjectPool.h"
#include "engine/ui/Text.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "game/Flow/Interfaces/IArcadeScoreStream.h"
#include "rx/CompositeDisposable.h"

#include <memory>
#include <unordered_map>

// A "+N" text floating from this component's place for every score change, taken from a pool of
// copies of the text template and given back after `duration` seconds; per-frame sums of
// removed objects only when `useGrouped`.
class ScoreAnimationBehaviour : public Common::Rx::ObservableBehaviour<ScoreData> {
public:
    ScoreAnimationBehaviour(const Engine::GameObject* textPrefab, const Engine::UI::Text* scoreText,
                            float textDuration, bool grouped)
        : duration(textDuration), useGrouped(grouped), _textPrefab(textPrefab), _scoreText(scoreText) {}
    ~ScoreAnimationBehaviour() override;
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    float duration = 1.0f;  // s a text stays
    bool useGrouped = true;

    // Texts out of the pool right now.
    std::size_t TextsShown() const { return _pool ? _pool->ActiveCount() : 0; }
    // Timers still to give a text back (one per text shown).
    std::size_t PendingReturns() const { return _returns.Count(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IArcadeScoreStream> arcadeScoreStream);
    void ShowPoints(const ScoreData& score);
    void ReturnText(Engine::GameObject& text);

    const Engine::GameObject* _textPrefab = nullptr;
    const Engine::UI::Text* _scoreText = nullptr;
    std::unique_ptr<Engine::ObjectPool> _pool;
    Rx::CompositeDisposable _returns;
    std::unordered_map<const Engine::GameObject*, Rx::Disposable> _returnTimers;
};
