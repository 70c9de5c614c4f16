/*
 * Declares a controller set up in two steps: Init stores the streams, then Initialize subscribes
 * to them.
 */
#pragma once

#include "di/Access.h"
#include "framework/Common/LevelDesign/DailyPuzzle/IDailyPuzzleStreams.h"
#include "framework/Common/LevelDesign/ILevelCompleteStream.h"
#include "framework/Common/Rx/BaseController.h"
#include "framework/Common/User/IUserLoggedStream.h"

#include <memory>

namespace Common::LevelDesign {

// A daily puzzle won starts the wait for the next one, with the configured reward.
class DailyPuzzleController : public Common::Rx::BaseController {
public:
    void Initialize() override;

private:
    // Lets Di::Access call the private Init.
    friend class Di::Access;
    void Init(std::shared_ptr<ILevelCompleteStream> levelCompleteStream,
              std::shared_ptr<User::IUserLoggedStream> userLoggedStream,
              std::shared_ptr<IDailyPuzzleConfigStream> dailyPuzzleConfigStream);

    // Init fills these three and Initialize reads them; shared ownership keeps the streams alive
    // as long as the controller.
    std::shared_ptr<ILevelCompleteStream> _levelCompleteStream;
    std::shared_ptr<User::IUserLoggedStream> _userLoggedStream;
    std::shared_ptr<IDailyPuzzleConfigStream> _dailyPuzzleConfigStream;
};

}  // namespace Common::LevelDesign
