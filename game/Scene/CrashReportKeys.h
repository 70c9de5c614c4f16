#pragma once

#include "engine/platform/CrashHandler.h"
#include "game/Runtime/ICrashReporter.h"

// The level runtime's crash-report slots (what was being played) go into the crash handler's
// metadata, quietly: the log tells what a run did, not what a report would say.
class CrashReportKeys final : public ICrashReporter {
public:
    void SetCustomKey(std::string_view key, std::string_view value) override {
        Engine::CrashHandler::SetMetadata(key, value);
    }
};
