#pragma once

#include "framework/Common/Rx/BaseController.h"

// The level flow's controller; the flow's work is done by its streams, so it has nothing to start.
class VarnelFlowController : public Common::Rx::BaseController {
public:
    void Initialize() override {}
};
