#include "engine/physics/detail/Damping.h"

#include <cmath>

namespace Engine::PhysicsDetail {
namespace {

// Relative error of Bullet's factor (1 − b)^dt caused by storing b as a float: dt × ulp(b) / (1 − b).
// Above this the factor is applied directly instead.
constexpr double MaxRelativeError = 1e-6;
constexpr double FloatEpsilon = 5.96e-8;  // half an ulp of 1, the spacing of floats just under 1

}  // namespace

StepDamping ConvertDamping(float damping, float dt) {
    StepDamping result;
    if (!(damping > 0.0f) || !(dt > 0.0f))
        return result;
    const double perStep = 1.0 / (1.0 + static_cast<double>(dt) * damping);
    const double keptPerSecond = std::pow(perStep, 1.0 / dt);  // 1 − b
    if (keptPerSecond < 0.5 && dt * FloatEpsilon / keptPerSecond > MaxRelativeError) {
        result.directFactor = static_cast<float>(perStep);
        return result;
    }
    result.bulletDamping = static_cast<float>(1.0 - keptPerSecond);
    return result;
}

}  // namespace Engine::PhysicsDetail
