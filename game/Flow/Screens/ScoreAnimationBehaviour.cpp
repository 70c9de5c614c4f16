/*
 * Floats a pooled "+N" text for each score change that passes the filter in ShowPoints. Awake
 * builds the pool, Init routes the score stream into ShowPoints, and each text shown starts a
 * timer that ends in ReturnText. The pending timers are kept twice: by text, so that ReturnText
 * can find the one to drop, and in `_returns`, so that all of them can be ended at once.
 */
#include "game/Flow/Screens/ScoreAnimationBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "rx/Observable.h"

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>

// The timers hold a raw `this`, so they are ended here too, in case OnDestroy did not run.
ScoreAnimationBehaviour::~ScoreAnimationBehaviour() {
    _returns.Dispose();
}

void ScoreAnimationBehaviour::Awake() {
    // Without a template there is no pool, and ShowPoints then drops every score.
    if (_textPrefab != nullptr)
        _pool = std::make_unique<Engine::ObjectPool>(GameObject().Scene(), *_textPrefab, "ScoreTexts");
    Common::Rx::ObservableBehaviour<ScoreData>::Awake();
}

void ScoreAnimationBehaviour::OnDestroy() {
    _returns.Dispose();
    _returnTimers.clear();
    Common::Rx::ObservableBehaviour<ScoreData>::OnDestroy();
}

void ScoreAnimationBehaviour::Init(std::shared_ptr<IArcadeScoreStream> arcadeScoreStream) {
    SetObservable(
        Rx::AsObservable(arcadeScoreStream).Do([this](const ScoreData& score) { ShowPoints(score); }));
}

void ScoreAnimationBehaviour::ShowPoints(const ScoreData& score) {
    // The first value and the reset after a lost game add nothing: no "+0".
    if (!_pool || score.Scored() <= 0 || (score.Grouped() && !useGrouped))
        return;
    // Texts that arrive while others still float stand beside them, alternately right and left,
    // instead of on the same spot (their clip moves them up, never sideways).
    const std::size_t slot = _pool->ActiveCount();
    // The slot is read before this spawn adds to the count, so a lone text gets slot 0 and keeps
    // the template's place.
    Engine::GameObject& text =
        _pool->Spawn(&Transform(), Transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (slot > 0 && _textPrefab != nullptr) {
        const auto* prefabLabel = _textPrefab->GetComponent<Engine::UI::Text>();
        const float spacing = (prefabLabel != nullptr ? prefabLabel->FontSize() : 40.0f) * 1.8f;
        // With font size 40 the spacing is 72: slots 1, 2, 3 and 4 stand at +72, -72, +144 and
        // -144.
        const float offset = spacing * static_cast<float>((slot + 1) / 2) * (slot % 2 == 1 ? 1.0f : -1.0f);
        auto* rect = text.GetComponent<Engine::UI::RectTransform>();
        const auto* prefabRect = _textPrefab->GetComponent<Engine::UI::RectTransform>();
        if (rect != nullptr && prefabRect != nullptr)
            rect->SetAnchoredPosition(prefabRect->AnchoredPosition() + glm::vec2(offset, 0.0f));
    } else if (auto* rect = text.GetComponent<Engine::UI::RectTransform>()) {
        // A reused text must not keep the sideways offset of an earlier popup.
        if (const auto* prefabRect = _textPrefab->GetComponent<Engine::UI::RectTransform>())
            rect->SetAnchoredPosition(prefabRect->AnchoredPosition());
    }
    if (auto* label = text.GetComponent<Engine::UI::Text>()) {
        label->SetText(fmt::format("+{0}", score.Scored()));
        if (_scoreText != nullptr)
            label->SetColor(_scoreText->Color());
    }
    Engine::GameObject* spawned = &text;
    Rx::Disposable timer = Rx::Timer(static_cast<double>(duration)).Subscribe([this, spawned](std::int64_t) {
        ReturnText(*spawned);
    });
    // Held only while it runs: a finished timer kept here would grow the set by one per popup.
    if (_pool->IsSpawned(*spawned)) {
        _returnTimers.emplace(spawned, timer);
        _returns.Add(std::move(timer));
    }
}

void ScoreAnimationBehaviour::ReturnText(Engine::GameObject& text) {
    if (_pool && _pool->IsSpawned(text))
        _pool->Return(text);
    // There is no entry yet when the timer fires during its own Subscribe. Otherwise the handle is
    // moved out first, since erasing the entry would destroy it before Remove can use it.
    if (auto it = _returnTimers.find(&text); it != _returnTimers.end()) {
        const Rx::Disposable timer = std::move(it->second);
        _returnTimers.erase(it);
        _returns.Remove(timer);
    }
}
