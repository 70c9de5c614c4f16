#pragma once

// The interface lives with the other level streams of the framework, which the framework's own
// features (analytics) consume.
#include "framework/Common/LevelDesign/ILevelCompleteStream.h"
