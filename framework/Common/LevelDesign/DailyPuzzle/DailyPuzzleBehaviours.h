#pragma once

#include "di/Access.h"
#include "di/Optional.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/Common/LevelDesign/DailyPuzzle/IDailyPuzzleStreams.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "rx/Disposable.h"

#include <memory>
#include <vector>

namespace Common::LevelDesign {

// Shown while the daily puzzle can be played (no wait running).
class DailyPuzzlePlayableBehaviour : public Common::Rx::ObservableBehaviour<DailyPuzzleData> {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IDailyPuzzleStream> dailyPuzzleStream);
};

// Shown once the player's progression reaches the daily puzzle's.
class DailyPuzzleVisibilityBehaviour : public Common::Rx::ObservableBehaviour<DailyPuzzleData> {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IDailyPuzzleStream> dailyPuzzleStream);
};

// Shown while the wait runs, with the time left ("DailyPuzzle/timeLeftTimer": hours, minutes,
// seconds) in every text, refreshed each second while the canvas shows.
class DailyPuzzleTimingBehaviour : public Common::Rx::ObservableBehaviour<DailyPuzzleData> {
public:
    static constexpr const char* TimerKey = "DailyPuzzle/timeLeftTimer";

    DailyPuzzleTimingBehaviour(Engine::UI::Canvas* canvas = nullptr,
                               std::vector<Engine::UI::Text*> texts = {})
        : _canvas(canvas), _texts(std::move(texts)) {}
    ~DailyPuzzleTimingBehaviour() override { _countdown.Dispose(); }
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IDailyPuzzleStream> dailyPuzzleStream, Di::Optional<Engine::IWallClock> clock);
    void WriteTimeLeft(const DailyPuzzleData& data) const;

    Engine::UI::Canvas* _canvas = nullptr;
    std::vector<Engine::UI::Text*> _texts;
    std::shared_ptr<const Engine::IWallClock> _clock;
    ::Rx::Disposable _countdown;
};

}  // namespace Common::LevelDesign
