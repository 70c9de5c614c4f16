#pragma once

// The outcome record lives with the framework's advertising, which analytics consumes too.
#include "framework/Ads/AdRewardData.h"
