#pragma once

#include "di/Access.h"
#include "framework/Common/LevelDesign/ILevelBeginStream.h"
#include "framework/Common/Rx/BaseController.h"

#include <memory>

// Counts the tries of the current level ("ltk"): one more each time the level begins on the game
// board, whoever else listens to the level's beginning. A won normal level sets the count back
// to 0 (LevelCompleteStream); the next level reads it when it is initialised.
class LevelTriesController : public Common::Rx::BaseController {
public:
    static constexpr const char* LevelTriesKey = "ltk";

    void Initialize() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Common::LevelDesign::ILevelBeginStream> levelBeginStream);

    std::shared_ptr<Common::LevelDesign::ILevelBeginStream> _levelBeginStream;
};
