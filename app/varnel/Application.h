#pragma once

#include "app/varnel/AppOptions.h"

namespace Varnel {

// The game's process: composes the engine from the options and runs the frame loop. Later stages
// (window, content, the game's installers) hook in here.
class Application {
public:
    explicit Application(AppOptions options);
    // Runs until the frame budget is spent or a quit is requested (SIGINT/SIGTERM too). Returns the
    // process exit code.
    int Run();

private:
    AppOptions _options;
};

}  // namespace Varnel
