#pragma once

#include "engine/core/Time.h"
#include "engine/platform/MemoryObscuredStore.h"
#include "engine/render/Screen.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "rx/FrameScheduler.h"

#include <memory>

namespace Testing {

// The process-wide state a whole game runs on: its clock, screen, frame scheduler, preferences and
// obscured store. Fresh before a test composes a game (a phone's screen, nothing stored), cleared
// after it, so that no test sees another's.
inline void FreshGameProcessState() {
    Engine::Time::Reset();
    Engine::Screen::SetResolution(540, 960);
    Rx::FrameScheduler::Instance().Reset();
    Common::PlayerPrefsStream::GetInstance().Reset();
    Common::DataStorage::SetObscuredStore(std::make_shared<Engine::MemoryObscuredStore>());
}

inline void ClearGameProcessState() {
    Rx::FrameScheduler::Instance().Reset();
    Common::PlayerPrefsStream::GetInstance().Reset();
    Common::DataStorage::Reset();
    Engine::Time::Reset();
}

}  // namespace Testing
